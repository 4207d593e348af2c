#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QFrame;

class QPropertyAnimation;
class ScreenWindow;

// A card over the dimmed window, in the window's overlay layer: a menu that
// slides up from the bottom edge (beside what it is about, on a window as
// wide as a tablet's, when it is given a place), or a form that slides up to
// the window's centre. Escape cancels either; a click on the dimmed area
// beside a menu cancels it too, while a form, which may hold the player's
// typing, stays. Until it is presented it belongs to whoever made it; from
// then on, to the window.
class SheetOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { Menu, Form };

    static constexpr int slideMilliseconds = 250;
    // Points kept free between the card and the window's edges.
    static constexpr int margin = 8;
    // From this window width on, a menu given a place opens beside it.
    static constexpr int popoverWindowWidth = 600;

    // Shows sheet above every screen of the window view is in (the key
    // window when view is in none), after any overlay already there. Without
    // a window it is dropped, with a log line, and null is returned.
    static SheetOverlay *present(std::unique_ptr<SheetOverlay> sheet, QWidget *view, bool animated);

    // The card as it sits once it has slid in, in the sheet's coordinates.
    QRect restingCardGeometry() const;

protected:
    SheetOverlay(Placement placement, int maximumCardWidth);

    // The card's contents go in here; the card is sized to their height.
    QWidget *card() const { return cardWidget; }
    // One paper group filling the whole card, for a sheet that is a single
    // form; its contents go in it.
    QFrame *fillCardWithGroup();
    // A menu opens beside rect, in view's coordinates, on a wide window.
    void setAnchor(QWidget *view, const QRect &rect);
    // Escape, or a click beside a menu.
    virtual void cancel() = 0;
    // Takes the sheet off the window; the next overlay shows.
    void dismissSheet();
    // The card's contents changed height after it was shown: it takes its
    // new size where it rests, even while it is still sliding there.
    void refitCard();
    // The look every sheet shares: paper cards (frames marked "group"),
    // rules (frames marked "rule"), ink text, quiet labels (marked "quiet"),
    // accent buttons a finger high with a rule above those marked
    // "separated", and the cancel, primary and destructive button roles.
    static QString sheetStyle();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool opensAsPopover() const;
    QRect popoverGeometry(const QSize &size) const;

    Placement placement;
    int maximumCardWidth;
    QWidget *cardWidget;
    QPropertyAnimation *slide;
    QPointer<ScreenWindow> hostWindow;
    QPointer<QWidget> anchorView;
    QRect anchorRect;
    bool slidesIn = false;
};
