#include "PackButton.h"

#include <QPainter>

namespace {
// The pack pictures keep their left fifth for the emblem and underline the
// title just above the last fifth of their height: the progress line sits
// under that rule, centred on the title.
constexpr qreal textAreaLeft = 0.2;
constexpr qreal progressTop = 0.76;
constexpr qreal progressHeight = 0.2;
} // namespace

PackButton::PackButton(QWidget *parent)
    : Button(parent)
{
}

void PackButton::setImage(const ImageResource &image)
{
    foreground = image;
    update();
}

void PackButton::setProgressText(const QString &text)
{
    progress = text;
    update();
}

void PackButton::paintContent(QPainter &painter)
{
    Button::paintContent(painter);
    if (!progress.isEmpty()) {
        const QRectF line(width() * textAreaLeft, height() * progressTop, width() * (1 - textAreaLeft),
                          height() * progressHeight);
        QFont lineFont = font();
        lineFont.setPixelSize(qMax(8, qRound(line.height() * 0.8)));
        painter.setFont(lineFont);
        painter.setPen(QColor(QStringLiteral("#7a7264")));
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, progress);
    }
    if (!foreground.isNull())
        foreground.draw(painter, rect());
}
