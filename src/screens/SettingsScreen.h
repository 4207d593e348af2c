#pragma once

#include "DeviceProfile.h"
#include "LeaderboardViewHost.h"
#include "Screen.h"

class BalanceButton;
class Bundle;
class CoinBalance;
class LeaderboardClient;
class SettingsStore;
class ShareContent;
class Zolvane;

// The settings screen: the game's secondary actions as a grouped list —
// rating the game, the plain shares, and the leaderboard service's actions,
// resetting achievements only once the player confirms it. The outcome of a
// leaderboard action shows in the service's own views and in the log, never
// here.
class SettingsScreen : public Screen
{
    Q_OBJECT
public:
    SettingsScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle, LeaderboardClient &leaderboard,
                   Zolvane &rating, const ShareContent &shareContent, const DeviceProfile &device,
                   QWidget *parent = nullptr);

    void updateMoney();

    void rateApp();
    void shareFB();
    void shareTwitter();
    void reportScore();
    void showLeaderboard();
    void reportAchievement();
    void showAchievements();
    void resetAchievements();
    void loadChallenges();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildView();
    QWidget *buildTopBar();
    void buildList(int top);
    void confirmResetAchievements();

    SettingsStore &store;
    CoinBalance &coins;
    const Bundle &bundle;
    const ShareContent &shareContent;
    LeaderboardClient &leaderboard;
    Zolvane &rating;
    const DeviceProfile device;
    BalanceButton *moneyLabel = nullptr;
    // Where the leaderboard service's own views open over this screen.
    LeaderboardViewHost recordViews{leaderboard, *this, device};
};
