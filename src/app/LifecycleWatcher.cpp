#include "LifecycleWatcher.h"

#include <QApplication>
#include <QtGui/qevent.h>
#include <QWidget>

LifecycleWatcher::LifecycleWatcher(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

void LifecycleWatcher::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        setInBackground(true);
        return;
    }
    const bool nowActive = state == Qt::ApplicationActive;
    if (nowActive == active)
        return;
    if (nowActive) {
        // Focus only comes back to a window that is shown again.
        setInBackground(false);
        active = true;
        Q_EMIT didBecomeActive();
    } else {
        active = false;
        Q_EMIT willResignActive();
    }
}

bool LifecycleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationStateChange && watched == qApp) {
        applicationStateChanged(static_cast<QApplicationStateChangeEvent *>(event)->applicationState());
        return QObject::eventFilter(watched, event);
    }
    auto *window = qobject_cast<QWidget *>(watched);
    // Only the game's own main windows: a dialog or a tooltip coming and
    // going says nothing about the game.
    if (!window || !window->isWindow() || window->windowType() != Qt::Window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowStateChange)
        setInBackground(window->isMinimized());
    return QObject::eventFilter(watched, event);
}

void LifecycleWatcher::setInBackground(bool background)
{
    if (background == inBackground)
        return;
    if (background) {
        if (active) {
            active = false;
            Q_EMIT willResignActive();
        }
        inBackground = true;
        Q_EMIT didEnterBackground();
    } else {
        Q_EMIT willEnterForeground();
        inBackground = false;
    }
}
