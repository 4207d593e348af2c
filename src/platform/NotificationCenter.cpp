#include "NotificationCenter.h"

#include "PlatformLog.h"

#include <QCoreApplication>
#include <QThread>

namespace {

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler,
                                     QObject *object)
{
    Q_ASSERT(isMainThread());
    // Screens come and go all game long: what died goes before anything is
    // added, so the list stays as long as the living observers.
    registrations.removeIf([](const Registration &r) { return r.observer.isNull(); });
    registrations.append({observer, name, object, object != nullptr, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject *observer)
{
    Q_ASSERT(isMainThread());
    registrations.removeIf([observer](const Registration &r) { return r.observer == observer; });
}

void NotificationCenter::post(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    if (!isMainThread()) {
        // Observers are screens: they must never run on a worker thread.
        deliveries.post(
            [this, name, poster = QPointer<QObject>(object), hadPoster = object != nullptr, userInfo] {
                if (hadPoster && !poster) {
                    qCInfo(lcPlatform, "Notification \"%s\" dropped: its poster went away before it arrived",
                           qUtf8Printable(name));
                    return;
                }
                post(name, poster, userInfo);
            });
        return;
    }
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
