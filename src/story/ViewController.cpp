#include "ViewController.h"

#include "AlertView.h"
#include "Announcer.h"
#include "AnswerRecorder.h"
#include "BalanceButton.h"
#include "BarButton.h"
#include "BlankField.h"
#include "CoinBalance.h"
#include "DelayedCalls.h"
#include "DocumentInteractionController.h"
#include "GameCenterIds.h"
#include "GameFonts.h"
#include "Hints.h"
#include "InstagramHandOff.h"
#include "KeyboardFocus.h"
#include "LeaderboardClient.h"
#include "LetterReveal.h"
#include "MyTextView.h"
#include "RewardedShare.h"
#include "RewardedVideoNetwork.h"
#include "Scenes.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "SolveView.h"
#include "StoryLog.h"
#include "StoryPage.h"
#include "StoryTopBar.h"
#include "Zolvane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

const QString layoutCall = QStringLiteral("createTextView");
const QString helpNudgeCall = QStringLiteral("showHelpAlert");

// Four line breaks before the story and eight after it, each pair split by
// a space, so the page opens and closes with some air.
QString framedStoryText(const QString &story)
{
    return QStringLiteral("\r \r \r \r") + story + QStringLiteral("\r \r \r \r \r \r \r \r");
}

} // namespace

ViewController::ViewController(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                               LeaderboardClient &leaderboard, Zolvane &rating, RewardedVideoNetwork &videos,
                               const ShareContent &shareContent, const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , coins(coins)
    , bundle(bundle)
    , leaderboard(leaderboard)
    , rating(rating)
    , videos(videos)
    , shareContent(shareContent)
    , device(device)
    , delayedCalls(new DelayedCalls(this))
{
    setObjectName(Scenes::story);
    buildView();
}

ViewController::~ViewController() = default;

// The top bar, the page under it, the bottom bar over the page's lower edge,
// and the solve view, hidden.
void ViewController::buildView()
{
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    // Colours by palette and sheets on the bars alone: a sheet on the screen
    // would be matched against every field of a story as it is laid out.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, QColor(0xf6, 0xf1, 0xe6));
    setPalette(paper);
    setAutoFillBackground(true);

    const int pageTop = StoryTopBar::promptHeight + StoryTopBar::barHeight;
    topBar = new StoryTopBar(bundle, device.isPad(), this);
    topBar->setStyleSheet(QStringLiteral("#topBar { background: #efe7d6; border-bottom: 1px solid #d8ccb4; }"
                                         "#navigationPrompt { color: #7a7264; font-size: 11px; }"));
    topBar->setGeometry(0, 0, screen.width(), pageTop);
    askButton = topBar->askButton();
    solveButton = topBar->solveButton();
    moneyLabel = topBar->balanceButton();
    connect(topBar->levelSelectButton(), &QPushButton::clicked, this, &ViewController::presentLevelSelect);

    scrollView = new StoryPage(this);
    scrollView->setGeometry(0, pageTop, screen.width(), screen.height() - pageTop);
    textView = scrollView->textView();
    connect(scrollView, &ScrollView::didScroll, this, &ViewController::scrollViewDidScroll);

    bottomView = new BottomBar(this);
    bottomView->setStyleSheet(QStringLiteral("#bottomView { background: #efe7d6; border-top: 1px solid #d8ccb4; }"));
    bottomView->setGeometry(0, screen.height() - BottomBar::barHeight, screen.width(), BottomBar::barHeight);
    prevButton = bottomView->previousButton();
    nextButton = bottomView->nextButton();

    connect(nextButton, &QPushButton::clicked, this, &ViewController::nextButtonPressed);
    connect(prevButton, &QPushButton::clicked, this, &ViewController::previousButtonPressed);
    connect(solveButton, &QPushButton::clicked, this, &ViewController::solveWord);
    connect(askButton, &QPushButton::clicked, this, &ViewController::askForHelp);

    topView = new SolveView(bundle, device.isPad(), videos.reward(), this);
    topView->setGeometry(rect());
    moneyLabel2 = topView->balanceButton();
    letters = std::make_unique<LetterReveal>(*topView);
    connect(topView->closeButton(), &QPushButton::clicked, this, &ViewController::closeSolveView);
    connect(topView->letterButton(), &QPushButton::clicked, this, &ViewController::solveLetter);
    connect(topView->wordButton(), &QPushButton::clicked, this, &ViewController::solveEntireWord);
    connect(topView->videoButton(), &QPushButton::clicked, this, &ViewController::playVideo);
    topView->setVideoOffered(videos.isStarted());

    storyKeys.add(nextButton, nextKey);
    storyKeys.add(prevButton, previousKey);
    storyKeys.add(solveButton, helpKey);
    storyKeys.add(topBar->levelSelectButton(), levelSelectKey);
    storyKeys.add(askButton, askKey);
    solveKeys.add(topView->closeButton(), QKeySequence(Qt::Key_Escape));

    share = std::make_unique<RewardedShare>(coins, shareContent, *this);
    announcer = new Announcer(this);
}

void ViewController::viewDidLoad()
{
    connect(&coins, &CoinBalance::changed, this, &ViewController::coinsMayHaveChanged);

    solveButton->hide();
    askButton->show();
    bottomView->setAlpha(0, false);
    topView->hide();
    topView->lower();

    topBar->prompt()->setText(leaderboard.checkAvailability() ? QStringLiteral("GameCenter Available")
                                                              : QStringLiteral("GameCenter Unavailable"));

    currentStoryCount = store.integerForKey(SettingsKeys::currentStoryCount);
    currentStoryPackVar = store.integerForKey(SettingsKeys::currentPack);
    if (const std::optional<StoryPack> pack = StoryPack::load(currentStoryPackVar, bundle)) {
        keyboardArray = *pack;
        totalStoriesCount = long(keyboardArray.count());
    }

    heightOfNextButton = float(nextButton->height());
    screenHeight = float(device.screenSize().height());

    variableTVFontSize = device.isPad() ? 30 : 18;
    variableTVFontSizeBold = variableTVFontSize;
    keyboardHeight = device.isPad() ? 264.0f : 216.0f;

    updateMoney();

    delayedCalls->perform(layoutCall, layoutDelayMilliseconds, [this] { createTextView(); });
}

void ViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
    videos.cacheRewardedVideo(videoLocation);
}

void ViewController::playVideo()
{
    if (!videos.hasRewardedVideo(videoLocation)) {
        qCInfo(lcStory, "There is no rewarded video to show yet");
        return;
    }
    qCInfo(lcStory, "Showing a rewarded video");
    videos.showRewardedVideo(videoLocation);
}

// The pack list comes over this screen, which stays beneath it.
void ViewController::presentLevelSelect()
{
    presentScene(Scenes::levelSelect, TransitionStyle::CrossDissolve, false);
}

void ViewController::updateMoney()
{
    shownBalance = coins.balance();
    BalanceButton::refresh({moneyLabel, moneyLabel2}, shownBalance, device.isPad());
}

void ViewController::coinsMayHaveChanged()
{
    const qint32 gain = unshownGain();
    updateMoney();
    if (gain > 0 && !answerNewsPending)
        announcer->announce(tr("%1 coins won: %2 in all.").arg(gain).arg(shownBalance));
}

qint32 ViewController::unshownGain() const
{
    return coins.balance() - shownBalance;
}

void ViewController::createTextView()
{
    scrollView->removeBlankFields();
    topView->removeLetterBoxes();

    currentStoryText = keyboardArray.record(currentStoryCount).story();

    solveButton->hide();
    askButton->show();
    nextButton->setEnabled(false);
    if (currentStoryCount == 0)
        prevButton->setEnabled(false);

    basicAttributes = QTextCharFormat();
    basicAttributes.setFont(GameFonts::storyFont(variableTVFontSizeBold));
    basicAttributes.setForeground(Qt::black);
    QTextCharFormat storyAttributes;
    storyAttributes.setFont(GameFonts::storyFont(variableTVFontSize));
    storyAttributes.setForeground(QColor(0x55, 0x55, 0x55));

    scrollView->setText(framedStoryText(currentStoryText), storyAttributes);
    formatMarkdownCodeBlockWithAttributes(basicAttributes);
}

void ViewController::formatMarkdownCodeBlockWithAttributes(const QTextCharFormat &attributes)
{
    matchesArray = BlankFinder::findBlanks(scrollView->text());
    scrollView->addAttributes(matchesArray, attributes);
    scrollView->layOutText();

    tempTextFieldValueForAddingVariableToString = 0;
    blanksTextFieldTags = 0;
    correctAnswersInCurrentStory = 0;

    const StoryRecord record = keyboardArray.record(currentStoryCount);
    const QFont fieldFont = GameFonts::storyFont(variableTVFontSize);
    for (const BlankRange &match : std::as_const(matchesArray)) {
        ++blanksTextFieldTags;
        ++tempTextFieldValueForAddingVariableToString;
        const long blank = tempTextFieldValueForAddingVariableToString;

        BlankField *field = scrollView->addBlankField(blanksTextFieldTags, int(matchesArray.size()),
                                                      frameOfTextRange(match), fieldFont);
        connect(field, &BlankField::didBeginEditing, this, &ViewController::textFieldDidBeginEditing);
        connect(field, &BlankField::didEndEditing, this, &ViewController::textFieldDidEndEditing);
        connect(field, &BlankField::shouldReturn, this, &ViewController::textFieldShouldReturn);
        connect(field, &BlankField::editedByPlayer, this, &ViewController::textFieldDidChangedMethod);

        hasItBeenAnsweredYet = store.boolForKey(SettingsKeys::progressKey(currentStoryPackVar, currentStoryCount, blank));
        if (hasItBeenAnsweredYet) {
            if (blank == matchesArray.size() && currentStoryCount < totalStoriesCount - 1)
                nextButton->setEnabled(true);
            field->setAnswered(record.answer(blank));
            ++correctAnswersInCurrentStory;
        }
    }

    if (scrollView->contentSize().height() <= screenHeight)
        fadeIn();
}

QRect ViewController::frameOfTextRange(const BlankRange &range) const
{
    return scrollView->frameOfTextRange(range);
}

void ViewController::textFieldDidChangedMethod(BlankField *field)
{
    Q_UNUSED(field);
    checkIfAnswerIsCorrect(CheckRequest::TextChange);
}

void ViewController::fadeIn()
{
    bottomView->fadeIn();
}

void ViewController::fadeOut()
{
    bottomView->fadeOut();
}

void ViewController::scrollViewDidScroll()
{
    const float bottom = float(scrollView->contentOffset().y() + scrollView->height());
    const float limit = float(scrollView->contentSize().height()) - 3 * heightOfNextButton;
    if (bottom >= limit)
        fadeIn();
    else
        fadeOut();
}

void ViewController::textFieldDidBeginEditing(BlankField *field)
{
    delayedCalls->perform(helpNudgeCall, helpNudgeMilliseconds, [this] { showHelpAlert(); });

    store.setFloat(SettingsKeys::originalScrollviewPos, float(scrollView->contentOffset().y()));
    store.synchronize();

    currentBlankTextFieldSelected = field->tag();
    blanksTextField = field;

    // Centred in what the keyboard would leave of the screen, even where
    // that takes the page past its top.
    textFieldYlocation = field->geometry().y();
    middleYofViewableView = long((screenHeight - keyboardHeight) * 0.5f);
    centerThatTextView = textFieldYlocation - middleYofViewableView;
    scrollView->setContentOffset(QPointF(0, centerThatTextView), true);

    solveObjectAtIndexInArray = StoryRecord::answerKey(currentBlankTextFieldSelected);
    solveAnswerForErrorString = keyboardArray.record(currentStoryCount).answer(currentBlankTextFieldSelected);

    askButton->hide();
    solveButton->show();
}

void ViewController::textFieldDidEndEditing(BlankField *field)
{
    Q_UNUSED(field);
    delayedCalls->cancel(helpNudgeCall);
    solveButton->hide();
    askButton->show();
    scrollBackToOriginalPosition();
}

bool ViewController::textFieldShouldReturn(BlankField *field)
{
    Q_UNUSED(field);
    scrollBackToOriginalPosition();
    // The keys stay with the story, for Tab to the next blank.
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool ViewController::focusNextPrevChild(bool next)
{
    if (topView->isVisible()) {
        KeyboardFocus::moveWithin(topView, next);
        return true;
    }
    QList<QWidget *> open;
    for (BlankField *field : scrollView->blankFields()) {
        if (field->isEnabled())
            open.append(field);
    }
    KeyboardFocus::moveAmong(open, focusWidget(), next);
    return true;
}

void ViewController::keyPressEvent(QKeyEvent *event)
{
    // The solve view is a page of its own over the story.
    if (topView->isVisible()) {
        if (!solveKeys.press(event))
            Screen::keyPressEvent(event);
        return;
    }
    if (storyKeys.press(event))
        return;
    // A key the blank being answered leaves is no move to make.
    if (blanksTextField && blanksTextField->hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!scrollView->scrollWithKey(event))
        Screen::keyPressEvent(event);
}

void ViewController::scrollBackToOriginalPosition()
{
    scrollView->setContentOffset(QPointF(0, store.floatForKey(SettingsKeys::originalScrollviewPos)), true);
}

// Shown the first time a blank holds the player for a while, then only
// every fourth time, so it helps without nagging.
void ViewController::showHelpAlert()
{
    if (popupcounter % 4 == 0) {
        auto alert = std::make_unique<AlertView>(
            QStringLiteral("Need Help?"),
            QStringLiteral("See how long the word is and get other hints by clicking the Help button above!"), this);
        alert->addButton(QStringLiteral("OK"));
        AlertView::show(std::move(alert));
    }
    ++popupcounter;
}

void ViewController::checkIfAnswerIsCorrect(CheckRequest request)
{
    // Right after a blank is answered its field lets go of the focus; the
    // text changes that follow must not count it twice.
    if (request == CheckRequest::TextChange && solveButton->isHidden())
        return;

    const StoryRecord record = keyboardArray.record(currentStoryCount);
    const QString answerKey = StoryRecord::answerKey(currentBlankTextFieldSelected);
    // A record that lost its answer accepts whatever the player writes
    // rather than leaving the story impossible to finish.
    const bool correct = blanksTextField
        && (!record.contains(answerKey)
            || AnswerRecorder::isCorrect(record.answer(currentBlankTextFieldSelected), blanksTextField->text()));
    if (correct)
        recordAnswer();
    reportAchievements();
}

void ViewController::recordAnswer()
{
    solveButton->hide();
    askButton->show();
    blanksTextField->markAnswered();

    AnswerRecorder recorder(store, coins, currentStoryPackVar, currentStoryCount);
    leaderboard.reportScore(recorder.scoreAfterAnswer(), GameCenterIds::highScoresLeaderboard, 1);
    const qint32 before = shownBalance;
    {
        const QScopedValueRollback quiet(answerNewsPending, true);
        recorder.recordAnswer(currentBlankTextFieldSelected);
    }
    ++correctAnswersInCurrentStory;
    const qint32 gain = shownBalance - before;

    // A player who cannot see the field turn green hears it.
    QString news = tr("Correct: blank %1 of %2.").arg(currentBlankTextFieldSelected).arg(matchesArray.size());
    if (gain > 0)
        news += QLatin1Char(' ') + tr("%1 coins won: %2 in all.").arg(gain).arg(shownBalance);
    if (correctAnswersInCurrentStory == matchesArray.size())
        news += QLatin1Char(' ') + tr("Story complete!");
    announcer->announce(news);

    if (correctAnswersInCurrentStory != matchesArray.size())
        return;
    if (currentStoryCount < totalStoriesCount - 1) {
        nextButton->setEnabled(true);
    } else {
        nextButton->setEnabled(false);
        if (recorder.markPackComplete()) {
            auto alert = std::make_unique<AlertView>(
                QStringLiteral("Story Complete"),
                QStringLiteral("You finished every story in this pack! Use your coins to unlock the next one."), this);
            alert->addCancelButton(QStringLiteral("Close"));
            alert->addButton(QStringLiteral("Level Select"), [this] { presentLevelSelect(); });
            AlertView::show(std::move(alert));
        }
    }
    addAchievementPoint = recorder.recordStoryCompleted();
}

// Sent again on every check until the next story is completed; the
// leaderboard keeps only the best percent, so the repeats cost nothing.
void ViewController::reportAchievements()
{
    const QString *achievement = addAchievementPoint == 20 ? &GameCenterIds::twentyStoriesAchievement
        : addAchievementPoint == 10                        ? &GameCenterIds::tenStoriesAchievement
        : addAchievementPoint == 5                         ? &GameCenterIds::fiveStoriesAchievement
                                                           : nullptr;
    if (achievement)
        leaderboard.reportAchievement(*achievement, 100.0, true);
}

void ViewController::nextButtonPressed()
{
    rating.logEvent(true);
    if (rating.eventCount() == shareOfferEventCount) {
        auto alert = std::make_unique<AlertView>(QStringLiteral("Share to Get Coins!"),
                                                 QStringLiteral("\r Share us on Facebook or Twitter and get 20 bonus coins!"),
                                                 this);
        alert->addCancelButton(QStringLiteral("No Thanks"));
        alert->addButton(QStringLiteral("Share It"), [this] { share->showServiceChoice(); });
        AlertView::show(std::move(alert));
    }

    bottomView->setAlpha(0, false);
    solveButton->hide();
    askButton->show();
    scrollView->setContentOffset(QPointF(0, 0), false);

    if (currentStoryCount < totalStoriesCount - 1) {
        ++currentStoryCount;
        delayedCalls->perform(layoutCall, layoutDelayMilliseconds, [this] { createTextView(); });
    }
    const bool moreAfter = currentStoryCount < totalStoriesCount - 1;
    prevButton->setEnabled(true);
    nextButton->setEnabled(moreAfter);

    store.setInteger(SettingsKeys::currentStoryCount, qint32(currentStoryCount));
    store.synchronize();
}

void ViewController::previousButtonPressed()
{
    bottomView->setAlpha(0, false);
    solveButton->hide();
    askButton->show();
    scrollView->setContentOffset(QPointF(0, 0), false);

    if (currentStoryCount > 0 && currentStoryCount < totalStoriesCount) {
        --currentStoryCount;
        delayedCalls->perform(layoutCall, layoutDelayMilliseconds, [this] { createTextView(); });
    }
    prevButton->setEnabled(currentStoryCount != 0);
    nextButton->setEnabled(true);

    store.setInteger(SettingsKeys::currentStoryCount, qint32(currentStoryCount));
    store.synchronize();
}


void ViewController::solveWord()
{
    setFocus(Qt::OtherFocusReason);
    topView->show();
    topView->raise();
    letters->open(solveAnswerForErrorString,
                 Hints(store, coins, currentStoryPackVar, currentStoryCount, solveObjectAtIndexInArray),
                 variableTVFontSize);
}

void ViewController::closeSolveView()
{
    // The keys come back to the story before the view goes: a hidden hint
    // button would hand them to the next blank.
    setFocus(Qt::OtherFocusReason);
    topView->hide();
    topView->lower();
    topView->removeLetterBoxes();
    scrollBackToOriginalPosition();
}

void ViewController::solveLetter()
{
    if (!Hints::canAffordLetter(coins)) {
        notEnoughToSolve();
        return;
    }
    const LetterReveal::Outcome outcome = letters->solveLetter();
    if (outcome == LetterReveal::Outcome::NothingLeft)
        return;
    if (outcome == LetterReveal::Outcome::RevealedLast) {
        if (blanksTextField)
            blanksTextField->setText(solveAnswerForErrorString);
        closeSolveView();
    }
    checkIfAnswerIsCorrect(CheckRequest::Hint);
}

void ViewController::solveEntireWord()
{
    if (!Hints::canAffordWholeWord(coins)) {
        notEnoughToSolve();
        return;
    }
    if (blanksTextField)
        blanksTextField->setText(solveAnswerForErrorString);
    Hints::buyWholeWord(coins);
    closeSolveView();
    checkIfAnswerIsCorrect(CheckRequest::Hint);
}

void ViewController::notEnoughToSolve()
{
    AlertView::showNotice(QStringLiteral("Not Enough Coins"),
                          QStringLiteral("You don't have enough coins for this hint. Answer more blanks to earn coins!"),
                          QStringLiteral("Close"), this);
}

void ViewController::askForHelp()
{
    if (!InstagramHandOff::isAvailable()) {
        AlertView::showNotice(QStringLiteral("Error"),
                              QStringLiteral("Instagram isn't working. Make sure you have Instagram set up!"),
                              QStringLiteral("Dismiss"));
        return;
    }
    docController = InstagramHandOff::handOff(*this);
    const QRect askFrame(askButton->mapTo(this, QPoint(0, 0)), askButton->size());
    docController->presentOpenInMenuFromRect(device.isPad() ? askFrame : rect(), this, true);
}
