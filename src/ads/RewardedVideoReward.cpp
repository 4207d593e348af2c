#include "RewardedVideoReward.h"

#include "AdsLog.h"
#include "CoinBalance.h"
#include "NotificationCenter.h"

void RewardedVideoReward::grant(CoinBalance &coins, int reward, QObject *poster)
{
    qCInfo(lcAds, "A rewarded video was watched to the end: %d coins", reward);
    coins.change(reward);
    NotificationCenter::defaultCenter().post(CoinBalance::updateNotification, poster);
}
