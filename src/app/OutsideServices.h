#pragma once

#include "AdNetworkA.h"
#include "AdNetworkB.h"
#include "AnalyticsService.h"
#include "AppEvents.h"
#include "MoreGamesService.h"
#include "RewardedVideoNetwork.h"

class Bundle;
class ServiceSettings;

// The outside services the game starts at launch and calls afterwards, one
// of each for the whole game.
struct OutsideServices
{
    OutsideServices(const ServiceSettings &settings, const Bundle &bundle);

    AdNetworkA adNetworkA;
    AdNetworkB adNetworkB;
    AnalyticsService analytics;
    AppEvents appEvents;
    RewardedVideoNetwork rewardedVideo;
    MoreGamesService moreGames;
};
