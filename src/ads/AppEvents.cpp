#include "AppEvents.h"

#include "AdsLog.h"

void AppEvents::activateApp()
{
    ++activationCount;
    qCInfo(lcAds, "App events: activation %d reported", activationCount);
}
