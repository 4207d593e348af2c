#include "Game.h"

#include "MainStoryboard.h"
#include "Storyboard.h"

Game::Game(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard, const DeviceProfile &device)
    : store(store)
    , bundle(bundle)
    , leaderboard(leaderboard)
    , device(device)
    , delegate(store, bundle, leaderboard)
    , screenWindow(device)
{
}

void Game::start()
{
    delegate.applicationDidFinishLaunching();
    MainStoryboard::registerScenes(store, bundle, leaderboard, device);
    screenWindow.setRootViewController(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateInitialViewController());
    screenWindow.show();
}
