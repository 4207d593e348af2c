#include "Screen.h"

#include "KeyboardFocus.h"
#include "ScreenWindow.h"
#include "ScrollView.h"
#include "Storyboard.h"
#include "UiLog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>

Screen::Screen(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now))
            showFocusedControl(now);
    });
}

void Screen::showFocusedControl(QWidget *control)
{
    for (QWidget *area = control->parentWidget(); area && area != this; area = area->parentWidget()) {
        if (auto *scrollArea = qobject_cast<QScrollArea *>(area))
            scrollArea->ensureWidgetVisible(control);
        else if (auto *scrollView = qobject_cast<ScrollView *>(area); scrollView && scrollView->isFollowingFocus())
            scrollView->ensureVisible(control);
    }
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

bool Screen::focusNextPrevChild(bool next)
{
    KeyboardFocus::moveWithin(this, next);
    return true;
}

void Screen::whenDrawn(std::function<void()> call)
{
    if (drawn)
        call();
    else
        afterFirstFrame.push_back(std::move(call));
}

bool Screen::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !std::exchange(drawn, true) && !afterFirstFrame.empty()) {
        // A screen paints before its children: the frame is whole once the
        // event loop is back.
        QTimer::singleShot(0, this, [this] {
            for (const std::function<void()> &call : std::exchange(afterFirstFrame, {}))
                call();
        });
    }
    return QWidget::event(event);
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusNextPrevChild(false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextPrevChild(true);
            return;
        default:
            break;
        }
    }
    if (KeyboardFocus::isReturn(event) && KeyboardFocus::pressFocusedButton(this))
        return;
    QWidget::keyPressEvent(event);
}
