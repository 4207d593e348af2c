#include "Button.h"

#include <QPainter>
#include <QStyleOptionButton>

Button::Button(QWidget *parent)
    : QPushButton(parent)
    , titleColor(QStringLiteral("#1f6fb2"))
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, never taken by a click: a tap on a bar button must
    // leave the blank being answered as it is.
    setFocusPolicy(Qt::TabFocus);
}

void Button::setBackgroundImage(const ImageResource &image)
{
    background = image;
    update();
}

void Button::setTitleIcon(const ImageResource &icon)
{
    titleIcon = icon;
    update();
}

void Button::setTitleEdgeInsets(const QMargins &margins)
{
    insets = margins;
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment horizontal)
{
    alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void Button::setTitleColor(const QColor &color)
{
    titleColor = color;
    update();
}

void Button::setAlpha(qreal alpha)
{
    opacity = alpha;
    update();
}

QSize Button::sizeHint() const
{
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    return QSize(textSize.width() + insets.left() + insets.right() + 16, qMax(44, textSize.height() + 8));
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.35 * opacity);
    else if (isDown())
        painter.setOpacity(0.6 * opacity);
    else
        painter.setOpacity(opacity);
    paintContent(painter);
    if (hasFocus()) {
        painter.setOpacity(opacity);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(QStringLiteral("#1f6fb2")), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    }
}

void Button::paintContent(QPainter &painter)
{
    if (!background.isNull())
        background.draw(painter, rect());

    const QRect titleArea = rect().marginsRemoved(insets);
    if (!titleIcon.isNull()) {
        // The icon sits in the inset, just before the title, so the title
        // itself starts exactly at its inset.
        const int side = qMin(titleArea.height(), qRound(fontMetrics().capHeight() * 1.25));
        titleIcon.draw(painter,
                       QRect(titleArea.left() - side - 4, titleArea.top() + (titleArea.height() - side) / 2, side, side));
    }
    painter.setPen(titleColor);
    painter.setFont(font());
    painter.drawText(titleArea, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}
