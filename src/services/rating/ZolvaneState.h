#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class SettingsStore;

// The rating prompt counts its waits in days.
inline constexpr double secondsPerDay = 86400;

// What the rating prompt remembers in the settings store: the counting
// period, the uses and events counted in it, the player's answers and the
// game's store id. Every change is made durable at once.
class ZolvaneState
{
public:
    explicit ZolvaneState(SettingsStore &store);

    std::optional<QDateTime> firstUsed() const;
    quint32 useCount() const;
    quint32 eventCount() const;
    std::optional<QDateTime> lastReminded() const;
    bool ratedThisVersion(const QString &version) const;
    bool ratedAnyVersion() const;
    bool declinedAnyVersion() const;
    // Uses per week since the counting period began; negative while that
    // beginning lies in the future.
    double usesPerWeek(const QDateTime &now) const;
    // 0 until a lookup has learnt it.
    quint64 appStoreID() const;

    // Starts a counting period on the first launch, or on the first launch
    // of a new version after a rating; after an update that was not rated,
    // moves the period's beginning so that daysUntilPrompt are waited again
    // (a day into the future when that is 0). Returns whether this was the
    // first launch of this install or version. Does not count the use.
    bool applicationLaunched(const QString &version, float daysUntilPrompt, const QDateTime &now);
    void incrementUseCount();
    // Returns the new count.
    quint32 incrementEventCount();

    void setRatedVersion(const QString &version);
    void setDeclinedVersion(const QString &version);
    void setLastReminded(const QDateTime &when);
    void setAppStoreID(quint64 appStoreID);

private:
    SettingsStore &store;
};
