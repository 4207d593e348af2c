#include "Screen.h"

#include "ScreenWindow.h"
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
    if (!window || !screen) {
        qCWarning(lcUi) << "A screen was presented from a screen that is not in a window";
        return;
    }
    screen->presenting = this;
    presented = screen.get();
    window->present(std::move(screen), animated);
}

ScreenWindow *Screen::screenWindow() const
{
    return qobject_cast<ScreenWindow *>(parentWidget());
}
