#include "MainThreadCalls.h"

#include <QCoreApplication>
#include <QThread>

MainThreadCalls::MainThreadCalls(QObject *parent)
    : QObject(parent)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!parent && app && QThread::currentThread() != app->thread())
        moveToThread(app->thread());
}

void MainThreadCalls::post(std::function<void()> call)
{
    {
        const std::lock_guard lock(mutex);
        pending.push_back(std::move(call));
    }
    // Named, so that the event carries nothing of ours across threads.
    QMetaObject::invokeMethod(this, "runNext", Qt::QueuedConnection);
}

void MainThreadCalls::runNext()
{
    std::function<void()> call;
    {
        const std::lock_guard lock(mutex);
        if (pending.empty())
            return;
        call = std::move(pending.front());
        pending.pop_front();
    }
    // The call may destroy this: nothing of it is touched afterwards.
    call();
}
