#pragma once

#include "DeviceProfile.h"
#include "LeaderboardClientDelegate.h"
#include "LeaderboardViewHost.h"
#include "Screen.h"

#include <QPointer>

class BalanceButton;
class Bundle;
class CoinBalance;
class LeaderboardClient;
class MoreGamesService;
class PlayerPanel;
class QLabel;
class QScrollArea;
class SettingsStore;
class SignInView;
class Zolvane;

// The game's front screen: Play, the way to the settings, the balance, the
// player's GameCenter identity with a line for the latest GameCenter event,
// and the way to the maker's other games. It is the leaderboard client's
// delegate and shows its views.
class TitleScreen : public Screen, public LeaderboardClientDelegate
{
    Q_OBJECT
public:
    TitleScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle, LeaderboardClient &leaderboard,
                Zolvane &rating, MoreGamesService &moreGames, const DeviceProfile &device,
                QWidget *parent = nullptr);

    void updateMoney();

    void rateApp();
    // The maker's other story games, on the service's own page.
    void more();
    void reportScore();
    void showLeaderboard();
    void reportAchievement();
    void showAchievements();
    void loadChallenges();

    void signInRequested() override;
    void availabilityChanged(const QVariantMap &availability) override;
    void errorOccurred(const LeaderboardError &error) override;
    void scoreReported(const LeaderboardScore &score, const std::optional<LeaderboardError> &error) override;
    void achievementReported(const LeaderboardAchievement &achievement,
                             const std::optional<LeaderboardError> &error) override;
    void scoreSaved(const LeaderboardScore &score) override;
    void achievementSaved(const LeaderboardAchievement &achievement) override;

    static constexpr int actionBarFontSize = 10;
    static inline const QString morePlacement = QStringLiteral("more_stories");

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildView();
    QWidget *buildContent();
    void setAvailable(bool available);

    SettingsStore &store;
    CoinBalance &coins;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
    Zolvane &rating;
    MoreGamesService &moreGames;
    const DeviceProfile device;

    BalanceButton *moneyLabel = nullptr;
    QScrollArea *scrollView = nullptr;
    QLabel *navigationPrompt = nullptr;
    QLabel *actionBarLabel = nullptr;
    PlayerPanel *playerPanel = nullptr;
    QPointer<SignInView> signInView;
    // Asked for before the title was first drawn, and not shown yet.
    bool signInAwaited = false;
    LeaderboardViewHost recordViews{leaderboard, *this, device};
};
