#include "RewardedVideoReward.h"

#include "AdsLog.h"
#include "CoinBalance.h"
#include "NotificationCenter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <limits>

void RewardedVideoReward::grant(SettingsStore &store, int reward, QObject *poster)
{
    qCInfo(lcAds, "A rewarded video was watched to the end: %d coins", reward);
    const qint64 balance = store.integerForKey(SettingsKeys::userMoney);
    const qint64 sum = balance + reward;
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    const qint64 kept = qBound(lowest, sum, highest);
    if (kept != sum)
        qCWarning(lcAds, "A reward of %d on a balance of %lld leaves the balance at its limit of %lld", reward, balance,
            kept);
    store.setInteger(SettingsKeys::userMoney, qint32(kept));
    if (!store.synchronize())
        qCWarning(lcAds, "The balance after a rewarded video could not be saved");
    NotificationCenter::defaultCenter().post(CoinBalance::updateNotification, poster);
}
