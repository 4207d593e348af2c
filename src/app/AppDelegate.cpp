#include "AppDelegate.h"

#include "FirstRun.h"
#include "LeaderboardClient.h"

AppDelegate::AppDelegate(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                         QObject *parent)
    : QObject(parent)
    , store(store)
    , bundle(bundle)
    , leaderboard(leaderboard)
{
}

bool AppDelegate::applicationDidFinishLaunching()
{
    leaderboard.setUp();
    FirstRun::runIfNeeded(store, bundle);
    return true;
}
