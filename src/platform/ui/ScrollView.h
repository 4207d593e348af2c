#pragma once

#include <QPointF>
#include <QSize>
#include <QWidget>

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

    static constexpr int scrollAnimationMilliseconds = 300;

Q_SIGNALS:
    void didScroll();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *content;
    QPropertyAnimation *scrolling;
    QPointF offset;
};
