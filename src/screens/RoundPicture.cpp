/*
 * Paints the image through a circular clip onto a transparent pixmap and gives that to the label.
 * The whole image is scaled to the label's rectangle, so a square source keeps its proportions.
 */
#include "RoundPicture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void showRoundPicture(QLabel *label, const QImage &image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    const qreal ratio = label->devicePixelRatioF();
    // The pixmap is sized in device pixels, a 56 label at ratio 2 giving 112, while the ratio set
    // next lets the painting below stay in label coordinates.
    QPixmap round(label->size() * ratio);
    round.setDevicePixelRatio(ratio);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF frame(QPointF(), QSizeF(label->size()));
    QPainterPath circle;
    circle.addEllipse(frame);
    painter.setClipPath(circle);
    painter.drawImage(frame, image);
    painter.end();
    label->setPixmap(round);
}
