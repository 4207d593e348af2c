#pragma once

#include "BlankFinder.h"
#include "BottomBar.h"
#include "ButtonKeys.h"
#include "DeviceProfile.h"
#include "Screen.h"
#include "StoryPack.h"

#include <QPointer>
#include <QStringList>
#include <QTextCharFormat>

class Announcer;
class BalanceButton;
class BarButton;
class BlankField;
class Bundle;
class CoinBalance;
class DelayedCalls;
class LeaderboardClient;
class LetterReveal;
class DocumentInteractionController;
class MyTextView;
class RewardedShare;
class ShareContent;
class RewardedVideoNetwork;
class SettingsStore;
class SolveView;
class StoryPage;
class StoryTopBar;
class Zolvane;

// The story screen: one story of the open pack as a scrolling page whose
// blanks are covered by fields, red while open and green once answered. The
// player answers there, earns, buys hints, asks friends and moves between
// stories. It conducts its parts: the top bar, the page with its blank
// fields, the bottom bar and the solve view.
class ViewController : public Screen
{
    Q_OBJECT
public:
    ViewController(SettingsStore &store, CoinBalance &coins, const Bundle &bundle, LeaderboardClient &leaderboard,
                   Zolvane &rating, RewardedVideoNetwork &videos, const ShareContent &shareContent,
                   const DeviceProfile &device, QWidget *parent = nullptr);
    ~ViewController() override;

    // Lays out the story at currentStoryCount from scratch.
    void createTextView();
    void formatMarkdownCodeBlockWithAttributes(const QTextCharFormat &attributes);
    QRect frameOfTextRange(const BlankRange &range) const;
    void updateMoney();
    void fadeIn();
    void fadeOut();
    void scrollViewDidScroll();

    // Answering a blank.
    void textFieldDidBeginEditing(BlankField *field);
    void textFieldDidEndEditing(BlankField *field);
    bool textFieldShouldReturn(BlankField *field);
    // Every change the player makes to a blank's text arrives here.
    void textFieldDidChangedMethod(BlankField *field);
    void showHelpAlert();

    // A hint's check goes on when no blank is being edited; the player's
    // typing is only checked while one is.
    enum class CheckRequest { TextChange, Hint };
    void checkIfAnswerIsCorrect(CheckRequest request = CheckRequest::TextChange);

    void nextButtonPressed();
    void previousButtonPressed();

    // The solve view and its hints.
    void solveWord();
    void closeSolveView();
    void solveLetter();
    void solveEntireWord();
    void notEnoughToSolve();
    void askForHelp();
    // Plays a video for coins when the network has one ready.
    void playVideo();

    static constexpr int layoutDelayMilliseconds = 100;
    static constexpr int fadeMilliseconds = BottomBar::fadeMilliseconds;
    static constexpr int helpNudgeMilliseconds = 40000;
    // The rating prompt's event count at which a Next press offers the share.
    static constexpr unsigned shareOfferEventCount = 5;
    static constexpr int coinsPerShare = 20;
    static inline const QString videoLocation = QStringLiteral("Default");

    // Next, Previous, Help, Level Select and Ask Friends; Escape closes the
    // solve view.
    static inline const QKeySequence nextKey{Qt::ALT | Qt::Key_Right};
    static inline const QKeySequence previousKey{Qt::ALT | Qt::Key_Left};
    static inline const QKeySequence helpKey{Qt::Key_F1};
    static inline const QKeySequence levelSelectKey{Qt::ALT | Qt::Key_Up};
    static inline const QKeySequence askKey{Qt::ALT | Qt::Key_A};

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Tab goes round the open blanks in reading order, or round the solve
    // view while it shows.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildView();
    void presentLevelSelect();
    void scrollBackToOriginalPosition();
    void recordAnswer();
    void reportAchievements();
    // Refreshes the balance and tells a screen reader of coins won, unless
    // the screen's own news tells of them.
    void coinsMayHaveChanged();
    // The coins won since the balance buttons last showed the balance.
    qint32 unshownGain() const;

    SettingsStore &store;
    CoinBalance &coins;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
    Zolvane &rating;
    RewardedVideoNetwork &videos;
    const ShareContent &shareContent;
    const DeviceProfile device;
    DelayedCalls *delayedCalls;
    StoryTopBar *topBar = nullptr;
    ButtonKeys storyKeys;
    ButtonKeys solveKeys;
    Announcer *announcer = nullptr;
    qint32 shownBalance = 0;
    // While an answer is recorded: its news tells of its coins.
    bool answerNewsPending = false;
    std::unique_ptr<RewardedShare> share;
    // Holds the picture handed to friends while its menu shows.
    std::unique_ptr<DocumentInteractionController> docController;

    // Outlets.
    StoryPage *scrollView = nullptr;
    MyTextView *textView = nullptr;
    SolveView *topView = nullptr;
    BottomBar *bottomView = nullptr;
    BarButton *nextButton = nullptr;
    BarButton *prevButton = nullptr;
    BarButton *solveButton = nullptr;
    BarButton *askButton = nullptr;
    BalanceButton *moneyLabel = nullptr;
    BalanceButton *moneyLabel2 = nullptr;

    std::unique_ptr<LetterReveal> letters;
    StoryPack keyboardArray;
    long totalStoriesCount = 0;
    long currentStoryPackVar = 0;
    long currentStoryCount = 0;
    QString currentStoryText;
    QTextCharFormat basicAttributes;
    int variableTVFontSize = 18;
    int variableTVFontSizeBold = 18;
    QList<BlankRange> matchesArray;
    int blanksTextFieldTags = 0;
    long tempTextFieldValueForAddingVariableToString = 0;
    long correctAnswersInCurrentStory = 0;
    bool hasItBeenAnsweredYet = false;
    float screenHeight = 0;
    float keyboardHeight = 0;
    float heightOfNextButton = 0;

    // The blank being answered, or the last one that was.
    long currentBlankTextFieldSelected = 0;
    QPointer<BlankField> blanksTextField;
    QString solveObjectAtIndexInArray;
    QString solveAnswerForErrorString;
    int textFieldYlocation = 0;
    long middleYofViewableView = 0;
    long centerThatTextView = 0;
    int popupcounter = 0;

    long addAchievementPoint = 0;
};
