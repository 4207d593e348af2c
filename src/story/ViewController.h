#pragma once

#include "BlankFinder.h"
#include "BottomBar.h"
#include "DeviceProfile.h"
#include "Screen.h"
#include "StoryPack.h"

#include <QTextCharFormat>

class BalanceButton;
class BarButton;
class BlankField;
class Bundle;
class DelayedCalls;
class LeaderboardClient;
class MyTextView;
class QLabel;
class SettingsStore;
class StoryPage;
class StoryTopBar;

// The story screen: one story of the open pack as a scrolling page whose
// blanks are covered by fields, red while open and green once answered. It
// conducts its parts: the top bar, the page with its blank fields, the
// bottom bar and the solve view.
class ViewController : public Screen
{
    Q_OBJECT
public:
    ViewController(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                   const DeviceProfile &device, QWidget *parent = nullptr);

    // Lays out the story at currentStoryCount from scratch.
    void createTextView();
    void formatMarkdownCodeBlockWithAttributes(const QTextCharFormat &attributes);
    QRect frameOfTextRange(const BlankRange &range) const;
    void updateMoney();
    void fadeIn();
    void fadeOut();
    void scrollViewDidScroll();
    // Every change the player makes to a blank's text arrives here.
    void textFieldDidChangedMethod(BlankField *field);

    static constexpr int layoutDelayMilliseconds = 100;
    static constexpr int fadeMilliseconds = BottomBar::fadeMilliseconds;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildView();
    void presentLevelSelect();

    SettingsStore &store;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
    const DeviceProfile device;
    DelayedCalls *delayedCalls;
    StoryTopBar *topBar = nullptr;

    // Outlets.
    StoryPage *scrollView = nullptr;
    MyTextView *textView = nullptr;
    QWidget *topView = nullptr;
    BottomBar *bottomView = nullptr;
    BarButton *nextButton = nullptr;
    BarButton *prevButton = nullptr;
    BarButton *solveButton = nullptr;
    BarButton *askButton = nullptr;
    BalanceButton *moneyLabel = nullptr;
    BalanceButton *moneyLabel2 = nullptr;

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
};
