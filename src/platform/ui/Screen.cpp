#include "Screen.h"

#include "ScreenWindow.h"
#include "Storyboard.h"
#include "UiLog.h"

Screen::Screen(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void Screen::loadViewIfNeeded()
{
    if (viewLoaded)
        return;
    viewLoaded = true;
    viewDidLoad();
}

void Screen::presentViewController(std::unique_ptr<Screen> screen, bool animated)
{
    ScreenWindow *window = screenWindow();
    if (!window) {
        qCWarning(lcUi) << "A screen was presented from a screen that is not in a window";
        return;
    }
    if (!screen) {
        qCCritical(lcUi) << "No screen was given to present over" << objectName();
        return;
    }
    screen->presenting = this;
    presented = screen.get();
    window->present(std::move(screen), animated);
}

void Screen::presentScene(const QString &identifier, TransitionStyle style, bool animated)
{
    if (!madeBy) {
        qCCritical(lcUi) << "Screen" << objectName() << "has no storyboard to make" << identifier << "from";
        return;
    }
    std::unique_ptr<Screen> screen = madeBy->instantiateViewControllerWithIdentifier(identifier);
    if (!screen)
        return;
    screen->setModalTransitionStyle(style);
    presentViewController(std::move(screen), animated);
}

void Screen::dismissToRootViewController(bool animated)
{
    if (ScreenWindow *window = screenWindow())
        window->dismissToRoot(animated);
}

ScreenWindow *Screen::screenWindow() const
{
    return shownIn;
}

Storyboard *Screen::storyboard() const
{
    return madeBy;
}
