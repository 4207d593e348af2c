#pragma once

#include "BlankFinder.h"
#include "DeviceProfile.h"
#include "Screen.h"
#include "StoryPack.h"

#include <QTextCharFormat>

class BalanceButton;
class Bundle;
class Button;
class DelayedCalls;
class LeaderboardClient;
class MyTextView;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QScrollArea;
class SettingsStore;

// The story screen: one story of the open pack as a scrolling page whose
// blanks are covered by fields, red while open and green once answered.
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

    static constexpr int layoutDelayMilliseconds = 100;
    static constexpr int fadeMilliseconds = 500;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildView();
    void presentLevelSelect();
    QWidget *scrollContent() const;
    void setBottomViewAlpha(qreal alpha, bool animated);
    QLineEdit *makeBlankField(const QRect &frame, int tag) const;
    void styleBlankField(QLineEdit *field, bool answered) const;

    SettingsStore &store;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
    const DeviceProfile device;
    DelayedCalls *delayedCalls;

    // Outlets.
    QScrollArea *scrollView = nullptr;
    MyTextView *textView = nullptr;
    QWidget *topView = nullptr;
    QWidget *bottomView = nullptr;
    Button *nextButton = nullptr;
    Button *prevButton = nullptr;
    Button *solveButton = nullptr;
    Button *askButton = nullptr;
    Button *levelSelectButton = nullptr;
    BalanceButton *moneyLabel = nullptr;
    BalanceButton *moneyLabel2 = nullptr;
    QLabel *navigationPrompt = nullptr;
    QPropertyAnimation *bottomViewFade = nullptr;
    qreal bottomViewAlpha = 0;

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
    float heightOfNextButton = 0;
};
