#include "AdNetworkB.h"

#include "AdsLog.h"

void AdNetworkB::disableReturnAd()
{
    returnAd = false;
    qCInfo(lcAds, "Ad network B set up for an audience of age %d, without its return-to-app ad", audienceChosen.age);
}
