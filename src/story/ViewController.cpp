/*
 * Builds the story screen, wires its parts together by signals and lays out one story at a time.
 * The constructor makes the views first, then the collaborators that work on them, all sharing one
 * progress object. A change of story schedules a delayed layout, which clears the old fields, sets
 * the new text, finds its blanks and covers them with fields. A player's edit travels from a field
 * through the check here to the answer flow, whose signals come back as changes to the buttons.
 * Help being hidden or shown decides whether typing is checked at all.
 */
#include "ViewController.h"

#include "AlertView.h"
#include "Announcer.h"
#include "AnswerFlow.h"
#include "AskFriends.h"
#include "BarButton.h"
#include "BlankEditing.h"
#include "BlankField.h"
#include "DelayedCalls.h"
#include "GameFonts.h"
#include "HintFlow.h"
#include "LeaderboardClient.h"
#include "NearMissNote.h"
#include "RewardOffers.h"
#include "RewardedVideoNetwork.h"
#include "Scenes.h"
#include "SolveView.h"
#include "StoryBalance.h"
#include "StoryNavigation.h"
#include "StoryPage.h"
#include "StoryTopBar.h"

#include <QLabel>

namespace {

// Four line breaks before the story and eight after it, each pair split by
// a space, so the page opens and closes with some air.
QString framedStoryText(const QString &story)
{
    // The part in front is seven characters long, four breaks and three spaces, so position 0 of
    // the story is position 7 of the result. Offsets into the one do not fit the other.
    return QStringLiteral("\r \r \r \r") + story + QStringLiteral("\r \r \r \r \r \r \r \r");
}

QTextCharFormat storyFormat(int fontSize, const QColor &colour)
{
    QTextCharFormat format;
    format.setFont(GameFonts::storyFont(fontSize));
    format.setForeground(colour);
    return format;
}

} // namespace

ViewController::ViewController(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                               LeaderboardClient &leaderboard, Zolvane &rating, RewardedVideoNetwork &videos,
                               const ShareContent &shareContent, const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , leaderboard(leaderboard)
    , device(device)
    , progress(store, coins, bundle)
    , delayedCalls(new DelayedCalls(this))
{
    setObjectName(Scenes::story);
    // This has to come first: the view pointers are null until it has run, and the lines below
    // dereference them.
    buildView(bundle, videos);
    keys = std::make_unique<StoryKeys>(*topBar, *bottomView, *scrollView, *solveView);
    auto *announcer = new Announcer(this);
    balance = new StoryBalance(coins, {topBar->balanceButton(), solveView->balanceButton()}, *announcer,
                               device.isPad(), this);
    // The order counts from here on: the near-miss note takes editing, the answer flow takes
    // balance and the navigation takes offers, each as a reference to an object that must already
    // exist.
    editing = new BlankEditing(*scrollView, *this, store, progress, device, *delayedCalls);
    new NearMissNote(*scrollView, *editing, *announcer, device);
    answers = new AnswerFlow(progress, leaderboard, *balance, *announcer, this);
    hints = new HintFlow(*solveView, *this, coins, progress);
    offers = new RewardOffers(*this, coins, rating, videos, shareContent);
    navigation = new StoryNavigation(*bottomView, *scrollView, progress, *offers, this);
    new AskFriends(*this, *topBar->askButton(), device.isPad());

    connect(topBar->levelSelectButton(), &QPushButton::clicked, this, &ViewController::presentLevelSelect);
    connect(topBar->solveButton(), &QPushButton::clicked, this, &ViewController::solveWord);
    connect(solveView->videoButton(), &QPushButton::clicked, offers, &RewardOffers::playVideo);
    connect(editing, &BlankEditing::answeringChanged, this, &ViewController::showSolveButton);
    connect(answers, &AnswerFlow::accepted, this, [this] { showSolveButton(false); });
    connect(answers, &AnswerFlow::storyCompleted, this,
            [this] { bottomView->nextButton()->setEnabled(progress.hasNextStory()); });
    connect(answers, &AnswerFlow::packCompleted, this, &ViewController::showPackComplete);
    connect(hints, &HintFlow::closed, editing, &BlankEditing::scrollBackToOriginalPosition);
    connect(hints, &HintFlow::hintBought, this, [this] { checkIfAnswerIsCorrect(CheckRequest::Hint); });
    // Help goes at once because the new layout comes only after a delay, and with Help hidden,
    // typing into the old fields is no longer checked.
    connect(navigation, &StoryNavigation::leavingStory, this, [this] { showSolveButton(false); });
    connect(navigation, &StoryNavigation::storyChanged, this, &ViewController::scheduleLayout);
}

// The members go before the QWidget base deletes the child widgets, so progress and keys no longer
// exist when children holding references to them are destroyed. Destructors of those children must
// not use them.
ViewController::~ViewController() = default;

// The top bar, the page under it, the bottom bar over the page's lower edge,
// and the solve view, hidden.
void ViewController::buildView(const Bundle &bundle, const RewardedVideoNetwork &videos)
{
    // The size is fixed, so the geometry below is worked out once and never again on a resize.
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    // Colours by palette and sheets on the bars alone: a sheet on the screen
    // would be matched against every field of a story as it is laid out.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, QColor(0xf6, 0xf1, 0xe6));
    setPalette(paper);
    // Qt paints a child widget's Window colour only when this is set.
    setAutoFillBackground(true);

    // Qt stacks a new child above its earlier siblings, so the order of creation puts the bottom
    // bar over the page and the solve view over everything, until viewDidLoad lowers it.
    topBar = new StoryTopBar(bundle, device, this);
    const int pageTop = topBar->height();
    topBar->setGeometry(0, 0, screen.width(), pageTop);

    scrollView = new StoryPage(this);
    // On a screen 568 high with a bar of 60, the page starts at 60 and is 508 high.
    scrollView->setGeometry(0, pageTop, screen.width(), screen.height() - pageTop);

    bottomView = new BottomBar(device, this);
    bottomView->setGeometry(0, screen.height() - bottomView->height(), screen.width(), bottomView->height());

    solveView = new SolveView(bundle, device, videos.reward(), this);
    solveView->setGeometry(rect());
    solveView->setVideoOffered(videos.isStarted());
}

void ViewController::viewDidLoad()
{
    showSolveButton(false);
    bottomView->setAlpha(0, false);
    solveView->hide();
    solveView->lower();

    topBar->prompt()->setText(leaderboard.checkAvailability() ? QStringLiteral("GameCenter Available")
                                                              : QStringLiteral("GameCenter Unavailable"));
    progress.load();
    navigation->measureButtons();
    // Replaces the initial 18 before any layout runs. The page text, the fields over it and the
    // hints all take this one size.
    storyFontSize = StoryPage::fontSize(device);
    balance->refresh();
    scheduleLayout();
}

void ViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    balance->refresh();
    offers->cacheVideo();
}

// The pack list comes over this screen, which stays beneath it.
void ViewController::presentLevelSelect()
{
    presentScene(Scenes::levelSelect, TransitionStyle::CrossDissolve, false);
}

void ViewController::scheduleLayout()
{
    // Nothing has been laid out when this returns, so callers must not count on the new fields
    // yet.
    delayedCalls->perform(QStringLiteral("createTextView"), layoutDelayMilliseconds, [this] { createTextView(); });
}

void ViewController::createTextView()
{
    scrollView->removeBlankFields();
    solveView->removeLetterBoxes();

    showSolveButton(false);
    // Next stays off until layOutBlanks finds the last blank already answered or storyCompleted
    // arrives, and in both cases only if another story follows.
    bottomView->nextButton()->setEnabled(false);
    if (progress.isFirstStory())
        bottomView->previousButton()->setEnabled(false);

    const QTextCharFormat storyText = storyFormat(storyFontSize, QColor(0x55, 0x55, 0x55));
    scrollView->setText(framedStoryText(progress.record().story()), storyText);
    // The search runs on the page's own text, frame included, so the ranges fit the text that is
    // formatted and measured afterwards.
    const QList<BlankRange> ranges = BlankFinder::findBlanks(scrollView->text());
    scrollView->addAttributes(ranges, storyFormat(storyFontSize, Qt::black));
    // The formats must be in place before this, and this before layOutBlanks, which asks for the
    // frame of each range.
    scrollView->layOutText();
    layOutBlanks(ranges);
}

// A field over each blank, in reading order, tagged from 1; those answered
// before show their answer.
void ViewController::layOutBlanks(const QList<BlankRange> &ranges)
{
    progress.startStory(int(ranges.size()));
    const StoryRecord record = progress.record();
    const QFont fieldFont = GameFonts::storyFont(storyFontSize);
    for (int tag = 1; tag <= ranges.size(); ++tag) {
        // Tags count from 1 and ranges from 0, so tag 3 covers ranges.at(2).
        BlankField *field = scrollView->addBlankField(tag, int(ranges.size()),
                                                      scrollView->frameOfTextRange(ranges.at(tag - 1)), fieldFont);
        connect(field, &BlankField::didBeginEditing, editing, &BlankEditing::textFieldDidBeginEditing);
        connect(field, &BlankField::didEndEditing, editing, &BlankEditing::textFieldDidEndEditing);
        connect(field, &BlankField::shouldReturn, editing, &BlankEditing::textFieldShouldReturn);
        connect(field, &BlankField::editedByPlayer, this, [this] { checkIfAnswerIsCorrect(CheckRequest::TextChange); });

        if (progress.isAnswered(tag)) {
            if (tag == ranges.size() && progress.hasNextStory())
                bottomView->nextButton()->setEnabled(true);
            field->setAnswered(record.answer(tag));
            // Answers from an earlier visit raise no edit by the player, so they are counted here:
            // with 3 of 5 blanks answered, this runs three times.
            progress.countAnswer();
        }
    }
    // A story no taller than the screen, equal height included, brings the bar in at once, as
    // there may be no scrolling to do it.
    if (scrollView->contentSize().height() <= device.screenSize().height())
        bottomView->fadeIn();
}

// Help while a blank is being answered, Ask Friends otherwise.
void ViewController::showSolveButton(bool shown)
{
    // Exactly one of the two buttons is set to show. The state of Help doubles as the flag
    // checkIfAnswerIsCorrect reads, so changing it also opens or closes the checking of typed
    // text.
    topBar->solveButton()->setVisible(shown);
    topBar->askButton()->setVisible(!shown);
}

bool ViewController::focusNextPrevChild(bool next)
{
    keys->moveFocus(focusWidget(), next);
    // True tells Qt that the move is dealt with, which keeps its own tab order from being used.
    return true;
}

void ViewController::keyPressEvent(QKeyEvent *event)
{
    // The field is null when no blank is being edited, and a blank counts as being answered only
    // while its field has the focus.
    const BlankField *answering = editing->blank().field;
    switch (keys->press(event, answering && answering->hasFocus())) {
    case StoryKeys::Press::Taken:
        return;
    case StoryKeys::Press::ForTheBlank:
        // A key the blank being answered leaves is no move to make.
        QWidget::keyPressEvent(event);
        return;
    case StoryKeys::Press::ForTheScreen:
        Screen::keyPressEvent(event);
        return;
    }
}

void ViewController::showHelpAlert()
{
    editing->showHelpAlert();
}

// isHidden reports the button's own setting, while isVisible would also be false whenever a parent
// is hidden.
void ViewController::checkIfAnswerIsCorrect(CheckRequest request)
{
    // Right after a blank is answered its field lets go of the focus; the
    // text changes that follow must not count it twice.
    if (request == CheckRequest::TextChange && topBar->solveButton()->isHidden())
        return;
    answers->check(editing->blank());
}

void ViewController::showPackComplete()
{
    auto alert = std::make_unique<AlertView>(
        QStringLiteral("Story Complete"),
        QStringLiteral("You finished every story in this pack! Use your coins to unlock the next one."), this);
    alert->addCancelButton(QStringLiteral("Close"));
    alert->addButton(QStringLiteral("Level Select"), [this] { presentLevelSelect(); });
    // The alert is handed over here and must not be used afterwards.
    AlertView::show(std::move(alert));
}

// A hint bought in the view this opens comes back through hintBought as a check of the same kind
// as typing, but one that Help being hidden does not stop.
void ViewController::solveWord()
{
    hints->open(editing->blank(), storyFontSize);
}
