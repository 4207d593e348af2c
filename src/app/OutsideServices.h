#pragma once

#include "AdNetworkA.h"
#include "AdNetworkB.h"
#include "AnalyticsService.h"
#include "AppEvents.h"

// The outside services the game starts at launch and calls afterwards, one
// of each for the whole game.
struct OutsideServices
{
    AdNetworkA adNetworkA;
    AdNetworkB adNetworkB;
    AnalyticsService analytics;
    AppEvents appEvents;
};
