#include "AppDelegate.h"

#include "FirstRun.h"
#include "Game.h"
#include "LeaderboardClient.h"

AppDelegate::AppDelegate(Game &game, QObject *parent)
    : QObject(parent)
    , game(game)
{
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
