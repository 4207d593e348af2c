#include "AnalyticsService.h"

#include "AdsLog.h"

void AnalyticsService::start(const QString &apiKey)
{
    key = apiKey;
    qCInfo(lcAds, "Analytics started");
}
