#pragma once

#include "AppDelegate.h"
#include "DeviceProfile.h"
#include "ScreenWindow.h"

#include <memory>

class Bundle;
class LeaderboardClient;
class SettingsStore;

// The game put together for one player: the store and services of the
// profile folder, the launch, the scenes and the window with its first
// screen.
class Game
{
public:
    Game(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard, const DeviceProfile &device);

    // Launches and shows the first screen.
    void start();
    ScreenWindow &window() { return screenWindow; }

private:
    SettingsStore &store;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
    const DeviceProfile device;
    AppDelegate delegate;
    ScreenWindow screenWindow;
};
