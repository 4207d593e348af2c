#pragma once

#include "BlankFinder.h"
#include "BottomBar.h"
#include "DeviceProfile.h"
#include "Screen.h"
#include "StoryKeys.h"
#include "StoryProgress.h"

#include <memory>

class AnswerFlow;
class BlankEditing;
class Bundle;
class CoinBalance;
class DelayedCalls;
class HintFlow;
class LeaderboardClient;
class RewardOffers;
class RewardedVideoNetwork;
class SettingsStore;
class ShareContent;
class SolveView;
class StoryBalance;
class StoryNavigation;
class StoryPage;
class StoryTopBar;
class Zolvane;

// The story screen: one story of the open pack as a scrolling page whose
// blanks are covered by fields, red while open and green once answered. It
// lays out its parts (the top bar, the page with its blank fields, the
// bottom bar and the solve view) and wires the collaborators that each own
// one behaviour: answering a blank, checking answers, the note on a near
// miss, hints, moving between stories, the coins on offer, asking friends,
// the balance and the keys.
class ViewController : public Screen
{
    Q_OBJECT
public:
    ViewController(SettingsStore &store, CoinBalance &coins, const Bundle &bundle, LeaderboardClient &leaderboard,
                   Zolvane &rating, RewardedVideoNetwork &videos, const ShareContent &shareContent,
                   const DeviceProfile &device, QWidget *parent = nullptr);
    ~ViewController() override;

    // Lays out the story the player is at from scratch.
    void createTextView();
    void showHelpAlert();

    // A hint's check goes on when no blank is being edited; the player's
    // typing is only checked while one is.
    enum class CheckRequest { TextChange, Hint };
    void checkIfAnswerIsCorrect(CheckRequest request = CheckRequest::TextChange);
    void solveWord();

    static constexpr int layoutDelayMilliseconds = 100;
    static constexpr int fadeMilliseconds = BottomBar::fadeMilliseconds;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildView(const Bundle &bundle, const RewardedVideoNetwork &videos);
    void layOutBlanks(const QList<BlankRange> &ranges);
    void scheduleLayout();
    void presentLevelSelect();
    void showSolveButton(bool shown);
    void showPackComplete();

    LeaderboardClient &leaderboard;
    const DeviceProfile device;
    StoryProgress progress;
    DelayedCalls *delayedCalls;
    StoryTopBar *topBar = nullptr;
    StoryPage *scrollView = nullptr;
    SolveView *solveView = nullptr;
    BottomBar *bottomView = nullptr;
    std::unique_ptr<StoryKeys> keys;
    StoryBalance *balance = nullptr;
    BlankEditing *editing = nullptr;
    AnswerFlow *answers = nullptr;
    HintFlow *hints = nullptr;
    RewardOffers *offers = nullptr;
    StoryNavigation *navigation = nullptr;
    int storyFontSize = 18;
};
