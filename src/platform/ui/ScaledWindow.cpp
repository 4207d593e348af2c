#include "ScaledWindow.h"

#include <QGraphicsProxyWidget>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>

namespace {
// The desk around the page: a dark warm grey that frames the screen without
// drawing the eye from it.
const QColor marginColour(0x3a, 0x36, 0x33);
} // namespace

ScaledWindow::Fit ScaledWindow::fit(const QSize &contentSize, const QSize &windowSize)
{
    const qreal scale = std::min(qreal(windowSize.width()) / contentSize.width(),
                                 qreal(windowSize.height()) / contentSize.height());
    // A whole-pixel origin keeps the screen's edges and lines sharp.
    const QPointF origin(std::floor((windowSize.width() - contentSize.width() * scale) / 2),
                         std::floor((windowSize.height() - contentSize.height() * scale) / 2));
    return {scale, origin};
}

qreal ScaledWindow::scaleToFit(const QSize &size, const QSize &available, qreal wanted)
{
    const qreal byHeight = qreal(available.height() - titleBarAllowance) / size.height();
    const qreal byWidth = qreal(available.width()) / size.width();
    const qreal fitting = std::min(byHeight, byWidth);
    if (fitting >= wanted)
        return wanted;
    // Whole hundredths, rounded down, so the window never overshoots.
    return std::max(smallestScale, std::floor(fitting * 100) / 100);
}

ScaledWindow::ScaledWindow(QWidget *content, qreal scale)
    : QGraphicsView(new QGraphicsScene)
    , proxy(scene()->addWidget(content))
    , contentSize(content->size())
    , currentScale(scale)
{
    scene()->setParent(this);
    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(marginColour);
    // Whole repaints and no shape antialiasing: with a fractional scale,
    // anything less leaves one-pixel trails and seams between widgets.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setMinimumSize(sizeAt(smallestScale));
    resize(sizeAt(scale));
    place(scale, {});
}

ScaledWindow::~ScaledWindow()
{
    QWidget *content = proxy->widget();
    proxy->setWidget(nullptr);
    if (content) {
        content->hide();
        content->setParent(nullptr);
    }
}

// Rounded up, so the screen is never cut; a product whole but for floating
// error (568 times 1100 / 568) stays whole.
QSize ScaledWindow::sizeAt(qreal scale) const
{
    const auto roundedUp = [](qreal length) { return qCeil(length - 1e-6); };
    return QSize(roundedUp(contentSize.width() * scale), roundedUp(contentSize.height() * scale));
}

void ScaledWindow::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // A window the very size a scale opens at keeps that scale: fitted
    // again, its rounded-up size would nudge the scale up on every run.
    Fit fitted = fit(contentSize, size());
    if (size() == sizeAt(currentScale))
        fitted.scale = currentScale;
    const bool changed = fitted.scale != currentScale;
    place(fitted.scale, fitted.origin);
    if (changed)
        Q_EMIT scaleChanged(currentScale);
}

// The view maps its scene one to one onto its pixels, so the screen lies
// exactly where the item's own transform puts it, with no scrolling.
void ScaledWindow::place(qreal scale, const QPointF &origin)
{
    currentScale = scale;
    proxy->setTransform(QTransform::fromScale(scale, scale));
    proxy->setPos(origin);
    scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
}
