#pragma once

#include "AppDelegate.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "LeaderboardClient.h"
#include "Profile.h"
#include "ScreenWindow.h"
#include "SettingsStore.h"
#include "Storyboard.h"

#include <functional>
#include <memory>


// The game put together for one player: the store of the profile folder,
// the bundle, the device, the storyboard "Main" with its scenes, the window,
// and the process's one leaderboard client. Everything a screen uses comes
// from here and lives as long as the game.
class Game
{
public:
    using LeaderboardClientFactory = std::function<std::unique_ptr<LeaderboardClient>(const Profile &)>;

    // The leaderboard client is made by makeLeaderboardClient when it is
    // first needed; by default, over the service embedded in the game.
    Game(const Profile &profile, Bundle bundle, const DeviceProfile &device,
         LeaderboardClientFactory makeLeaderboardClient = embeddedLeaderboardClient);
    // Commits what the store still holds.
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Launches and shows the first screen.
    void start();

    SettingsStore &store() { return settingsStore; }
    const Bundle &bundle() const { return gameBundle; }
    const DeviceProfile &device() const { return deviceProfile; }
    ScreenWindow &window() { return screenWindow; }
    AppDelegate &appDelegate() { return delegate; }

    // The shared leaderboard client: made on first use, with an availability
    // check, and kept until the game ends.
    LeaderboardClient &leaderboardClient();

    static std::unique_ptr<LeaderboardClient> embeddedLeaderboardClient(const Profile &profile);

private:
    // Declared in the order they depend on one another: the screens in the
    // window use the storyboard, the client and the store, so the window
    // goes first.
    Profile profile;
    Bundle gameBundle;
    DeviceProfile deviceProfile;
    SettingsStore settingsStore;
    LeaderboardClientFactory makeLeaderboardClient;
    std::unique_ptr<LeaderboardClient> leaderboard;
    Storyboard mainStoryboard;
    ScreenWindow screenWindow;
    AppDelegate delegate;
};
