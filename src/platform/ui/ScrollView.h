#pragma once

#include <QPointF>
#include <QSize>
#include <QWidget>

class QKeyEvent;
class QPropertyAnimation;

// A scrolling area the phone's way: the program may put its content at any
// offset, above its top or past its end (to centre a blank near the top, for
// one); the player's wheel scrolls within the content. Children of
// contentView() scroll with it.
class ScrollView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY didScroll)
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QWidget *contentView() const { return content; }
    QSize contentSize() const { return content->size(); }
    void setContentSize(const QSize &size);

    QPointF contentOffset() const { return offset; }
    void setContentOffset(const QPointF &offset);
    void setContentOffset(const QPointF &offset, bool animated);
    // The furthest the player can scroll: the end of the content at the
    // bottom edge, or 0 when it fits.
    qreal maximumOffsetY() const;

    // The keys a reader scrolls with: the arrows up and down, Page Up and
    // Page Down, Home and End. False for any other key.
    bool scrollWithKey(const QKeyEvent *event);
    // Scrolls just enough to show child, one of the content's widgets.
    void ensureVisible(const QWidget *child);
    // Whether the page scrolls to show the control that takes the focus
    // (it does unless told otherwise).
    void setFollowsFocus(bool follows) { followsFocus = follows; }
    bool isFollowingFocus() const { return followsFocus; }

    static constexpr int scrollAnimationMilliseconds = 300;

Q_SIGNALS:
    void didScroll();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    // Scrolls by delta, within the content (see wheelEvent).
    void scrollBy(qreal delta);

    QWidget *content;
    QPropertyAnimation *scrolling;
    QPointF offset;
    bool followsFocus = true;
};
