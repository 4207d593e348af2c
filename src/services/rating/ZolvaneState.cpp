#include "ZolvaneState.h"

#include "SettingsStore.h"
#include "ZolvaneKeys.h"

#include <limits>

namespace {

constexpr double secondsPerWeek = 604800;

quint32 count(const SettingsStore &store, const QString &key)
{
    return quint32(qMax(0, store.integerForKey(key)));
}

bool holdsText(const SettingsStore &store, const QString &key)
{
    return !store.stringForKey(key).value_or(QString()).isEmpty();
}

} // namespace

ZolvaneState::ZolvaneState(SettingsStore &store)
    : store(store)
{
}

std::optional<QDateTime> ZolvaneState::firstUsed() const
{
    return store.dateForKey(ZolvaneKeys::firstUsed);
}

quint32 ZolvaneState::useCount() const
{
    return count(store, ZolvaneKeys::useCount);
}

quint32 ZolvaneState::eventCount() const
{
    return count(store, ZolvaneKeys::eventCount);
}

std::optional<QDateTime> ZolvaneState::lastReminded() const
{
    return store.dateForKey(ZolvaneKeys::lastReminded);
}

bool ZolvaneState::ratedThisVersion(const QString &version) const
{
    return store.stringForKey(ZolvaneKeys::ratedVersionChecked) == version;
}

bool ZolvaneState::ratedAnyVersion() const
{
    return holdsText(store, ZolvaneKeys::ratedVersionChecked);
}

bool ZolvaneState::declinedAnyVersion() const
{
    return holdsText(store, ZolvaneKeys::declinedVersion);
}

double ZolvaneState::usesPerWeek(const QDateTime &now) const
{
    // Without a beginning, the period is taken to begin now.
    const double seconds = firstUsed() ? firstUsed()->msecsTo(now) / 1000.0 : 0;
    const double uses = useCount();
    if (seconds == 0)
        return uses > 0 ? std::numeric_limits<double>::infinity() : 0;
    return uses / (seconds / secondsPerWeek);
}

quint64 ZolvaneState::appStoreID() const
{
    // Ids beyond a 32-bit integer are kept as text; both forms read as text.
    bool isNumber = false;
    const quint64 id = store.stringForKey(ZolvaneKeys::appStoreID).value_or(QString()).toULongLong(&isNumber);
    return isNumber ? id : 0;
}

bool ZolvaneState::applicationLaunched(const QString &version, float daysUntilPrompt, const QDateTime &now)
{
    const std::optional<QDateTime> first = firstUsed();
    if (first && store.stringForKey(ZolvaneKeys::lastVersionUsed) == version)
        return false;

    store.setString(ZolvaneKeys::lastVersionUsed, version);
    if (!first || ratedAnyVersion()) {
        store.setDate(ZolvaneKeys::firstUsed, now);
        store.setInteger(ZolvaneKeys::useCount, 0);
        store.setInteger(ZolvaneKeys::eventCount, 0);
        store.removeObjectForKey(ZolvaneKeys::lastReminded);
        store.synchronize();
    } else {
        const double wait = (daysUntilPrompt - 1) * secondsPerDay;
        if (first->msecsTo(now) / 1000.0 > wait) {
            store.setDate(ZolvaneKeys::firstUsed, now.addMSecs(qint64(-wait * 1000)));
            store.synchronize();
        }
    }
    return true;
}

void ZolvaneState::incrementUseCount()
{
    store.addToInteger(ZolvaneKeys::useCount, 1);
    store.synchronize();
}

quint32 ZolvaneState::incrementEventCount()
{
    const qint32 events = store.addToInteger(ZolvaneKeys::eventCount, 1);
    store.synchronize();
    return quint32(qMax(0, events));
}

void ZolvaneState::setRatedVersion(const QString &version)
{
    store.setString(ZolvaneKeys::ratedVersionChecked, version);
    store.synchronize();
}

void ZolvaneState::setDeclinedVersion(const QString &version)
{
    store.setString(ZolvaneKeys::declinedVersion, version);
    store.synchronize();
}

void ZolvaneState::setLastReminded(const QDateTime &when)
{
    store.setDate(ZolvaneKeys::lastReminded, when);
    store.synchronize();
}

void ZolvaneState::setAppStoreID(quint64 appStoreID)
{
    if (appStoreID <= quint64(std::numeric_limits<qint32>::max()))
        store.setInteger(ZolvaneKeys::appStoreID, qint32(appStoreID));
    else
        store.setString(ZolvaneKeys::appStoreID, QString::number(appStoreID));
    store.synchronize();
}
