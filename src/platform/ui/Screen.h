#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ScreenWindow;
class Storyboard;

// One screen of the game (what a view controller was on the phone): its view
// is loaded once, it is told before it appears, and it can present another
// screen modally over itself.
class Screen : public QWidget
{
    Q_OBJECT
public:
    enum class TransitionStyle { CoverVertical, CrossDissolve };

    explicit Screen(QWidget *parent = nullptr);

    // Runs viewDidLoad the first time only.
    void loadViewIfNeeded();

    void setModalTransitionStyle(TransitionStyle style) { transitionStyle = style; }
    TransitionStyle modalTransitionStyle() const { return transitionStyle; }

    // Puts screen over this one in the same window; this one stays beneath.
    void presentViewController(std::unique_ptr<Screen> screen, bool animated);
    // Makes a scene of this screen's storyboard and presents it over this
    // one; nothing but a log line when there is no such scene or storyboard.
    void presentScene(const QString &identifier, TransitionStyle style, bool animated);
    // The way back to the first screen: every screen presented since goes,
    // and the first one appears again.
    void dismissToRootViewController(bool animated);
    Screen *presentedViewController() const { return presented; }
    Screen *presentingViewController() const { return presenting; }

    ScreenWindow *screenWindow() const;
    // The storyboard this screen was made from; none once it is gone.
    Storyboard *storyboard() const;
    // Runs call once this screen's first frame is done, at once when it has
    // been drawn already: what shows over a screen need not hold its first
    // frame back.
    void whenDrawn(std::function<void()> call);

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }

    // Tab goes round this screen's own controls, never onto a screen beneath.
    bool focusNextPrevChild(bool next) override;
    // The arrow keys move as Tab does; Return presses the control in focus.
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // A control that takes the focus out of sight is scrolled into it.
    void showFocusedControl(QWidget *control);

    friend class ScreenWindow;
    friend class Storyboard;
    bool viewLoaded = false;
    bool drawn = false;
    std::vector<std::function<void()>> afterFirstFrame;
    QPointer<Storyboard> madeBy;
    QPointer<ScreenWindow> shownIn;
    TransitionStyle transitionStyle = TransitionStyle::CoverVertical;
    QPointer<Screen> presented;
    QPointer<Screen> presenting;
};
