#include "NotificationCenter.h"

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler,
                                     QObject *object)
{
    // Screens come and go all game long: what died goes before anything is
    // added, so the list stays as long as the living observers.
    registrations.removeIf([](const Registration &r) { return r.observer.isNull(); });
    registrations.append({observer, name, object, object != nullptr, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject *observer)
{
    registrations.removeIf([observer](const Registration &r) { return r.observer == observer; });
}

void NotificationCenter::post(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    registrations.removeIf([](const Registration &r) { return r.observer.isNull(); });
    const Notification notification{name, object, userInfo};
    // A handler may add or remove registrations: deliver to a snapshot, and
    // skip any observer that an earlier handler destroyed.
    const QList<Registration> snapshot = registrations;
    for (const Registration &r : snapshot) {
        if (r.name != name || r.observer.isNull())
            continue;
        if (r.filtersObject && r.object != object)
            continue;
        r.handler(notification);
    }
}
