#include "ScrollView.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace {
// How far one notch of a mouse wheel scrolls, in points: about two lines of
// the story.
constexpr qreal pointsPerNotch = 48;
} // namespace

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent)
    , content(new QWidget(this))
    , scrolling(new QPropertyAnimation(this, "contentOffset", this))
{
    content->setObjectName(QStringLiteral("scrollContent"));
    scrolling->setDuration(scrollAnimationMilliseconds);
    scrolling->setEasingCurve(QEasingCurve::OutCubic);
}

void ScrollView::setContentSize(const QSize &size)
{
    content->resize(size);
}

void ScrollView::setContentOffset(const QPointF &newOffset)
{
    if (newOffset == offset)
        return;
    offset = newOffset;
    content->move(-offset.toPoint());
    Q_EMIT didScroll();
}

void ScrollView::setContentOffset(const QPointF &newOffset, bool animated)
{
    scrolling->stop();
    if (!animated) {
        setContentOffset(newOffset);
        return;
    }
    scrolling->setStartValue(offset);
    scrolling->setEndValue(newOffset);
    scrolling->start();
}

qreal ScrollView::maximumOffsetY() const
{
    return std::max(0, content->height() - height());
}

// The wheel keeps to the content, but never snaps back an offset the program
// chose outside it: from there it scrolls toward the content.
void ScrollView::wheelEvent(QWheelEvent *event)
{
    scrollBy(!event->pixelDelta().isNull() ? -event->pixelDelta().y()
                                           : -event->angleDelta().y() / 120.0 * pointsPerNotch);
    event->accept();
}

void ScrollView::scrollBy(qreal delta)
{
    const qreal low = std::min<qreal>(0, offset.y());
    const qreal high = std::max(maximumOffsetY(), offset.y());
    scrolling->stop();
    setContentOffset(QPointF(offset.x(), std::clamp(offset.y() + delta, low, high)));
}

bool ScrollView::scrollWithKey(const QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const qreal page = std::max<qreal>(pointsPerNotch, height() - pointsPerNotch);
    switch (event->key()) {
    case Qt::Key_Up:
        scrollBy(-pointsPerNotch);
        return true;
    case Qt::Key_Down:
        scrollBy(pointsPerNotch);
        return true;
    case Qt::Key_PageUp:
        scrollBy(-page);
        return true;
    case Qt::Key_PageDown:
        scrollBy(page);
        return true;
    case Qt::Key_Home:
        scrollBy(-offset.y());
        return true;
    case Qt::Key_End:
        scrollBy(maximumOffsetY() - offset.y());
        return true;
    default:
        return false;
    }
}

void ScrollView::ensureVisible(const QWidget *child)
{
    const QRect place(child->mapTo(content, QPoint(0, 0)), child->size());
    if (place.top() < offset.y())
        setContentOffset(QPointF(offset.x(), place.top()), false);
    else if (place.bottom() > offset.y() + height())
        setContentOffset(QPointF(offset.x(), place.bottom() + 1 - height()), false);
}
