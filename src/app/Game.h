#pragma once

#include "AppDelegate.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "CrossPromotion.h"
#include "DeviceProfile.h"
#include "LeaderboardClient.h"
#include "NotificationSystem.h"
#include "OutsideServices.h"
#include "Profile.h"
#include "PushBackend.h"
#include "RemoteNotifications.h"
#include "SaveProblemNotice.h"
#include "ScreenWindow.h"
#include "ServiceSettings.h"
#include "SettingsStore.h"
#include "ShareContent.h"
#include "Storyboard.h"
#include "Zolvane.h"

#include <functional>
#include <memory>

// The game put together for one player: the store of the profile folder and
// its notice when it cannot save, the coin balance, the bundle, the device, the service
// settings and the outside services, notifications and the goals, the
// storyboard "Main" with its scenes, the window, the process's one
// leaderboard client and its one rating prompt.
// Everything a screen uses comes from here and lives as long as the game.
class Game
{
public:
    using LeaderboardClientFactory = std::function<std::unique_ptr<LeaderboardClient>(const Profile &)>;

    // The leaderboard client is made by makeLeaderboardClient when it is
    // first needed; by default, over the leaderboard server the service
    // settings name, or else over the service embedded in the game.
    Game(const Profile &profile, Bundle bundle, const DeviceProfile &device,
         LeaderboardClientFactory makeLeaderboardClient = {});
    // Commits what the store still holds. A store lookup under way is
    // dropped, not waited for.
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Launches, with the notification the game was started from if any, and
    // shows the first screen; from then on notifications sent to the profile
    // reach the game. The rating prompt counts the launch once the event
    // loop runs.
    void start(const QVariantMap &launchNotification = {});

    SettingsStore &store() { return settingsStore; }
    // The one owner of the coin balance: every change goes through it.
    CoinBalance &coins() { return coinBalance; }
    const Bundle &bundle() const { return gameBundle; }
    const DeviceProfile &device() const { return deviceProfile; }
    ScreenWindow &window() { return screenWindow; }
    AppDelegate &appDelegate() { return delegate; }
    // The outside services' addresses and credentials: what the game ships,
    // overridden by the profile's services.ini.
    const ServiceSettings &serviceSettings() const { return settingsOfServices; }
    OutsideServices &services() { return outsideServices; }
    // What a share posts, with the link of the service settings' [Sharing]
    // group.
    const ShareContent &shareContent() const { return gameShareContent; }

    // The shared leaderboard client: made on first use, with an availability
    // check, and kept until the game ends.
    LeaderboardClient &leaderboardClient();
    // The shared rating prompt. Its store lookups go to the lookup host of
    // the service settings' [Store] group.
    Zolvane &rating() { return ratingPrompt; }
    // This installation's record with the push backend, the system's side of
    // notifications, and what the game makes of them.
    PushBackend &pushBackend() { return pushInstallation; }
    NotificationSystem &notificationSystem() { return notifications; }
    RemoteNotifications &remoteNotifications() { return notificationHandler; }
    // The rewards for installing the maker's other games, found by a scan
    // of the web server the service settings name.
    CrossPromotion &crossPromotion() { return promotion; }

    static std::unique_ptr<LeaderboardClient> embeddedLeaderboardClient(const Profile &profile);
    // Over the server of [Leaderboard] server in the service settings, when
    // they name one; otherwise over the embedded service.
    static std::unique_ptr<LeaderboardClient> leaderboardClientFor(const Profile &profile,
                                                                   const ServiceSettings &settings);

private:
    // Declared in the order they depend on one another: the screens in the
    // window use the storyboard, the client and the store, so the window
    // goes first.
    Profile profile;
    Bundle gameBundle;
    DeviceProfile deviceProfile;
    SettingsStore settingsStore;
    SaveProblemNotice saveProblemNotice;
    CoinBalance coinBalance;
    ServiceSettings settingsOfServices;
    OutsideServices outsideServices;
    ShareContent gameShareContent;
    LeaderboardClientFactory makeLeaderboardClient;
    std::unique_ptr<LeaderboardClient> leaderboard;
    Zolvane ratingPrompt;
    PushBackend pushInstallation;
    NotificationSystem notifications;
    RemoteNotifications notificationHandler;
    CrossPromotion promotion;
    Storyboard mainStoryboard;
    ScreenWindow screenWindow;
    AppDelegate delegate;
};
