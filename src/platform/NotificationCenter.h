#pragma once

#include "MainThreadCalls.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// A named notification: who posted it and what it carries.
struct Notification
{
    QString name;
    QObject *object = nullptr;
    QVariantMap userInfo;
};

// Observers by name, delivered on the main thread: synchronously to a post
// made there, through its event loop to a post made on another thread. A
// registration ends by itself when its observer is destroyed. Observers are
// added and removed on the main thread only.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    // Handler runs for every post of name (from any poster when object is
    // null, else only from that object) while observer lives.
    void addObserver(QObject *observer, const QString &name, Handler handler,
                     QObject *object = nullptr);
    void removeObserver(QObject *observer);
    void post(const QString &name, QObject *object = nullptr, const QVariantMap &userInfo = {});

private:
    struct Registration
    {
        QPointer<QObject> observer;
        QString name;
        QPointer<QObject> object;
        bool filtersObject = false;
        Handler handler;
    };
    QList<Registration> registrations;
    // Posts made on other threads, on their way to the main thread; what is
    // still on its way goes with the centre.
    MainThreadCalls deliveries;
};
