#include "AppDelegate.h"

#include "AppIdentity.h"
#include "FirstRun.h"
#include "ForegroundWatcher.h"
#include "Game.h"
#include "LeaderboardClient.h"

AppDelegate::AppDelegate(Game &game, QObject *parent)
    : QObject(parent)
    , game(game)
    , foreground(new ForegroundWatcher(this))
{
    ZolvaneConfiguration &rating = game.rating().configuration();
    rating.applicationBundleID = AppIdentity::bundleID;
    rating.onlyPromptIfLatestVersion = false;
    rating.previewMode = false;
    connect(foreground, &ForegroundWatcher::willEnterForeground, this, &AppDelegate::applicationWillEnterForeground);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The shared client is obtained here, at its own step, and not before.
    Q_EMIT launchStepStarted(LaunchStep::LeaderboardSetUp);
    game.leaderboardClient().setUp();

    Q_EMIT launchStepStarted(LaunchStep::FirstRun);
    FirstRun::runIfNeeded(game.store(), game.bundle());
    return true;
}

void AppDelegate::applicationWillEnterForeground()
{
    game.rating().applicationWillEnterForeground();
}
