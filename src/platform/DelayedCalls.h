#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Calls scheduled on the main loop after a delay, each under a name so that
// it can be cancelled. Owned by the object whose work they are: when the
// owner goes, its pending calls go with it.
class DelayedCalls : public QObject
{
    Q_OBJECT
public:
    explicit DelayedCalls(QObject *owner);

    // Schedules call after milliseconds. Scheduling a name that is already
    // pending adds another call; cancel removes every pending call of a name.
    void perform(const QString &name, int milliseconds, std::function<void()> call);
    void cancel(const QString &name);
    bool isPending(const QString &name) const;

private:
    QMultiHash<QString, QTimer *> pending;
};
