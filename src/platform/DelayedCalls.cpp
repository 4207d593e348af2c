#include "DelayedCalls.h"

DelayedCalls::DelayedCalls(QObject *owner)
    : QObject(owner)
{
}

void DelayedCalls::perform(const QString &name, int milliseconds, std::function<void()> call)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    pending.insert(name, timer);
    connect(timer, &QTimer::timeout, this, [this, name, timer, call = std::move(call)] {
        pending.remove(name, timer);
        timer->deleteLater();
        call();
    });
    timer->start(milliseconds);
}

void DelayedCalls::cancel(const QString &name)
{
    const auto timers = pending.values(name);
    for (QTimer *timer : timers) {
        timer->stop();
        timer->deleteLater();
    }
    pending.remove(name);
}

bool DelayedCalls::isPending(const QString &name) const
{
    return pending.contains(name);
}
