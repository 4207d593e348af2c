#pragma once

#include "AppDelegate.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "LeaderboardClient.h"
#include "OutsideServices.h"
#include "Profile.h"
#include "ScreenWindow.h"
#include "ServiceSettings.h"
#include "SettingsStore.h"
#include "Storyboard.h"
#include "Zolvane.h"

#include <functional>
#include <memory>


// The game put together for one player: the store of the profile folder,
// the bundle, the device, the storyboard "Main" with its scenes, the window,
// the process's one leaderboard client and its one rating prompt. Everything
// a screen uses comes from here and lives as long as the game.
class Game
{
public:
    using LeaderboardClientFactory = std::function<std::unique_ptr<LeaderboardClient>(const Profile &)>;

    // The leaderboard client is made by makeLeaderboardClient when it is
    // first needed; by default, over the service embedded in the game.
    Game(const Profile &profile, Bundle bundle, const DeviceProfile &device,
         LeaderboardClientFactory makeLeaderboardClient = embeddedLeaderboardClient);
    // Commits what the store still holds. A store lookup under way is
    // dropped, not waited for.
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Launches and shows the first screen; the rating prompt counts the
    // launch once the event loop runs.
    void start();

    SettingsStore &store() { return settingsStore; }
    const Bundle &bundle() const { return gameBundle; }
    const DeviceProfile &device() const { return deviceProfile; }
    ScreenWindow &window() { return screenWindow; }
    AppDelegate &appDelegate() { return delegate; }
    // The outside services' addresses and credentials: what the game ships,
    // overridden by the profile's services.ini.
    const ServiceSettings &serviceSettings() const { return settingsOfServices; }
    OutsideServices &services() { return outsideServices; }

    // The shared leaderboard client: made on first use, with an availability
    // check, and kept until the game ends.
    LeaderboardClient &leaderboardClient();
    // The shared rating prompt. Its store lookups go to the lookup host of
    // the service settings' [Store] group.
    Zolvane &rating() { return ratingPrompt; }

    static std::unique_ptr<LeaderboardClient> embeddedLeaderboardClient(const Profile &profile);

private:
    // Declared in the order they depend on one another: the screens in the
    // window use the storyboard, the client and the store, so the window
    // goes first.
    Profile profile;
    Bundle gameBundle;
    DeviceProfile deviceProfile;
    SettingsStore settingsStore;
    ServiceSettings settingsOfServices;
    OutsideServices outsideServices;
    LeaderboardClientFactory makeLeaderboardClient;
    std::unique_ptr<LeaderboardClient> leaderboard;
    Zolvane ratingPrompt;
    Storyboard mainStoryboard;
    ScreenWindow screenWindow;
    AppDelegate delegate;
};
