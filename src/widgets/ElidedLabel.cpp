/*
 * Draws a label's text on one line, cut to the current width with an ellipsis at the right; the
 * cut is made afresh at each paint, so text() keeps the whole string.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Room for the ellipsis alone: the layout may give it less than its text.
QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // Only the width gives way; the height stays QLabel's own minimum.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    // TextSingleLine draws line breaks in the text as spaces.
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                          foregroundRole());
}
