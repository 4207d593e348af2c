#include "ForegroundWatcher.h"

#include <QApplication>
#include <QWidget>

ForegroundWatcher::ForegroundWatcher(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
            setInBackground(true);
        else if (state == Qt::ApplicationActive)
            setInBackground(false);
    });
}

bool ForegroundWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
            setInBackground(window->isMinimized());
    }
    return QObject::eventFilter(watched, event);
}

void ForegroundWatcher::setInBackground(bool background)
{
    if (inBackground && !background)
        Q_EMIT willEnterForeground();
    inBackground = background;
}
