#include "ViewController.h"

#include "BalanceButton.h"
#include "BarButton.h"
#include "BlankField.h"
#include "CoinBalance.h"
#include "DelayedCalls.h"
#include "GameFonts.h"
#include "LeaderboardClient.h"
#include "MyTextView.h"
#include "NotificationCenter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPage.h"
#include "StoryTopBar.h"

#include <QLabel>

namespace {

const QString layoutCall = QStringLiteral("createTextView");

// Four line breaks before the story and eight after it, each pair split by
// a space, so the page opens and closes with some air.
QString framedStoryText(const QString &story)
{
    return QStringLiteral("\r \r \r \r") + story + QStringLiteral("\r \r \r \r \r \r \r \r");
}

} // namespace

ViewController::ViewController(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                               const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , bundle(bundle)
    , leaderboard(leaderboard)
    , device(device)
    , delayedCalls(new DelayedCalls(this))
{
    setObjectName(QStringLiteral("storyScreen"));
    buildView();
}

// The top bar, the page under it, the bottom bar over the page's lower edge,
// and the solve view, hidden.
void ViewController::buildView()
{
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    setStyleSheet(QStringLiteral("#storyScreen { background: #f6f1e6; }"
                                 "#topBar, #bottomView { background: #efe7d6; }"
                                 "#topBar { border-bottom: 1px solid #d8ccb4; }"
                                 "#bottomView { border-top: 1px solid #d8ccb4; }"
                                 "#navigationPrompt { color: #7a7264; font-size: 11px; }"
                                 "#topView { background: #f6f1e6; }"));

    const int pageTop = StoryTopBar::promptHeight + StoryTopBar::barHeight;
    topBar = new StoryTopBar(bundle, device.isPad(), this);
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
    bottomView->setGeometry(0, screen.height() - BottomBar::barHeight, screen.width(), BottomBar::barHeight);
    prevButton = bottomView->previousButton();
    nextButton = bottomView->nextButton();

    topView = new QWidget(this);
    topView->setObjectName(QStringLiteral("topView"));
    topView->setAttribute(Qt::WA_StyledBackground);
    topView->setGeometry(0, pageTop, screen.width(), screen.height() - pageTop);
    moneyLabel2 = new BalanceButton(bundle, device.isPad(), topView);
    moneyLabel2->setObjectName(QStringLiteral("moneyLabel2"));
    moneyLabel2->setGeometry(screen.width() - screen.width() / 3, 0, screen.width() / 3, StoryTopBar::barHeight);
}

void ViewController::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(this, CoinBalance::updateNotification,
                                                    [this](const Notification &) { updateMoney(); });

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
}

// The pack list comes over this screen, which stays beneath it.
void ViewController::presentLevelSelect()
{
    presentScene(QStringLiteral("levelselect"), TransitionStyle::CrossDissolve, false);
}

void ViewController::updateMoney()
{
    BalanceButton::refresh({moneyLabel, moneyLabel2}, store, device.isPad());
}

void ViewController::createTextView()
{
    scrollView->removeBlankFields();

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
    for (const BlankRange &match : std::as_const(matchesArray))
        scrollView->addAttributes(match, attributes);

    tempTextFieldValueForAddingVariableToString = 0;
    blanksTextFieldTags = 0;
    correctAnswersInCurrentStory = 0;

    const StoryRecord record = keyboardArray.record(currentStoryCount);
    const QFont fieldFont = GameFonts::storyFont(variableTVFontSize);
    for (const BlankRange &match : std::as_const(matchesArray)) {
        ++blanksTextFieldTags;
        ++tempTextFieldValueForAddingVariableToString;
        const long blank = tempTextFieldValueForAddingVariableToString;

        BlankField *field = scrollView->addBlankField(blanksTextFieldTags, frameOfTextRange(match), fieldFont);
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
    // The answer check comes here with answering.
    Q_UNUSED(field);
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
