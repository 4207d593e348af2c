#include "ShrunkWindow.h"

#include <QGraphicsProxyWidget>
#include <QtMath>

#include <algorithm>

namespace {
// Below this a device screen is too small to read or to tap.
constexpr qreal smallestScale = 0.3;
} // namespace

qreal ShrunkWindow::scaleToFit(const QSize &size, const QSize &available)
{
    const qreal byHeight = qreal(available.height() - titleBarAllowance) / size.height();
    const qreal byWidth = qreal(available.width()) / size.width();
    const qreal fitting = std::min({1.0, byHeight, byWidth});
    if (fitting >= 1.0)
        return 1.0;
    // Whole hundredths, rounded down, so the window never overshoots.
    return std::max(smallestScale, std::floor(fitting * 100) / 100);
}

ShrunkWindow::ShrunkWindow(QWidget *content, qreal scale)
    : QGraphicsView(new QGraphicsScene)
    , proxy(scene()->addWidget(content))
{
    scene()->setParent(this);
    scene()->setSceneRect(QRectF(QPointF(0, 0), content->size()));
    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Whole repaints and no shape antialiasing: with a fractional scale,
    // anything less leaves one-pixel trails and seams between widgets.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setTransform(QTransform::fromScale(scale, scale));
    setFixedSize(qCeil(content->width() * scale), qCeil(content->height() * scale));
}

ShrunkWindow::~ShrunkWindow()
{
    QWidget *content = proxy->widget();
    proxy->setWidget(nullptr);
    if (content) {
        content->hide();
        content->setParent(nullptr);
    }
}
