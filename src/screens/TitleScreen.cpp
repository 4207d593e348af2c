#include "TitleScreen.h"

#include "ActionGrid.h"
#include "BalanceButton.h"
#include "BarButton.h"
#include "CoinBalance.h"
#include "GameCenterActions.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "MenuTopBar.h"
#include "MoreGamesService.h"
#include "PlayerPanel.h"
#include "Scenes.h"
#include "ScreensLog.h"
#include "SettingsStore.h"
#include "SignInView.h"
#include "TitleMasthead.h"
#include "Zolvane.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// More than wording: availabilityChanged compares the client's status with availableText, so this
// string has to match what the client sends.
const QString availableText = QStringLiteral("GameCenter Available");
const QString unavailableText = QStringLiteral("GameCenter Unavailable");

// The scroll area's content is at least this big, in points, whatever it holds.
constexpr QSize contentSize(320, 450);
// The column keeps this far from the screen's edges, and to a readable
// width on a wide screen, as wide as the packs' pictures there.
constexpr int columnMargin = 16;
constexpr int widestColumn = 560;
constexpr int statusBarHeight = 30;

} // namespace

// The services are kept by reference and must outlive the screen; the device profile is copied.
// The widgets are built here, so viewDidLoad, viewWillAppear and the delegate methods can use the
// labels without checking for null.
TitleScreen::TitleScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                         LeaderboardClient &leaderboard, Zolvane &rating, MoreGamesService &moreGames,
                         const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , coins(coins)
    , bundle(bundle)
    , leaderboard(leaderboard)
    , rating(rating)
    , moreGames(moreGames)
    , device(device)
{
    setObjectName(QStringLiteral("titleScreen"));
    buildView();
}

void TitleScreen::buildView()
{
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    // The paper by palette, and sheets only on the few widgets they style: a
    // sheet on the screen would be matched against every widget of it as
    // the title is built and drawn, a tenth of the launch.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, QColor(0xf6, 0xf1, 0xe6));
    setPalette(paper);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topBar = new MenuTopBar(bundle, device, this);
    navigationPrompt = topBar->prompt();
    moneyLabel = topBar->balanceButton();
    BarButton *settings = topBar->setLeftButton(tr("Settings"), QStringLiteral("settingsButton"));
    layout->addWidget(topBar);

    scrollView = new QScrollArea(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setWidgetResizable(true);
    // Tab goes to its buttons, never to the area itself, where the focus
    // would show nowhere; it follows them as they take the focus.
    scrollView->setFocusPolicy(Qt::NoFocus);
    // Scrolled by touch or wheel, the phone's way, with no bar taking the column's room.
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setWidget(buildContent());
    layout->addWidget(scrollView, 1);

    auto *statusBar = new QWidget(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setAttribute(Qt::WA_StyledBackground);
    statusBar->setStyleSheet(QStringLiteral("#statusBar { background: #efe7d6; border-top: 1px solid #d8ccb4; }"
                                            "#actionBarLabel { color: #7a7264; }"));
    statusBar->setFixedHeight(statusBarHeight);
    auto *statusLine = new QVBoxLayout(statusBar);
    statusLine->setContentsMargins(12, 0, 12, 0);
    actionBarLabel = new QLabel(statusBar);
    actionBarLabel->setObjectName(QStringLiteral("actionBarLabel"));
    actionBarLabel->setAlignment(Qt::AlignCenter);
    statusLine->addWidget(actionBarLabel);
    layout->addWidget(statusBar);

    connect(settings, &QPushButton::clicked, this,
            [this] { presentScene(Scenes::settings, TransitionStyle::CrossDissolve, true); });
}

QWidget *TitleScreen::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("titleContent"));
    content->setAutoFillBackground(true);
    content->setMinimumSize(contentSize);
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columnWidget = new QWidget(content);
    columnWidget->setFixedWidth(qMin(device.screenSize().width() - 2 * columnMargin, widestColumn));
    outer->addWidget(columnWidget, 0, Qt::AlignHCenter);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, device.fromPhone(12), 0, device.fromPhone(12));
    column->setSpacing(device.fromPhone(6));

    // A screen taller than the column shares the room out above the
    // masthead, between it and Play, and under the buttons, so the column
    // stands in the middle and the masthead stands apart; a shorter one
    // scrolls and has none to share.
    column->addStretch(1);
    column->addWidget(new TitleMasthead(bundle, device, columnWidget));
    column->addSpacing(device.fromPhone(4));
    column->addStretch(1);

    auto *play = new QPushButton(tr("Play"), columnWidget);
    play->setObjectName(QStringLiteral("playButton"));
    play->setCursor(Qt::PointingHandCursor);
    play->setFocusPolicy(Qt::TabFocus);
    play->setFixedHeight(device.fromPhone(48));
    play->setStyleSheet(QStringLiteral("#playButton { background: #1f6fb2; color: white; border: none;"
                                       "  border-radius: %1px; font-size: %2px; font-weight: bold; }"
                                       "#playButton:pressed { background: #185a91; }"
                                       "#playButton:focus { border: 3px solid #0f3d63; }")
                            .arg(device.fromPhone(12))
                            .arg(device.fromPhone(20)));
    column->addWidget(play);
    column->addSpacing(device.fromPhone(4));

    playerPanel = new PlayerPanel(leaderboard, device, columnWidget);
    column->addWidget(playerPanel);

    auto *actions = new ActionGrid(device, columnWidget);
    actions->add(tr("Report Score"), QStringLiteral("reportScoreButton"), [this] { reportScore(); });
    actions->add(tr("Leaderboards"), QStringLiteral("showLeaderboardButton"), [this] { showLeaderboard(); });
    actions->add(tr("Report Achievement"), QStringLiteral("reportAchievementButton"), [this] { reportAchievement(); });
    actions->add(tr("Achievements"), QStringLiteral("showAchievementsButton"), [this] { showAchievements(); });
    actions->add(tr("Challenges"), QStringLiteral("loadChallengesButton"), [this] { loadChallenges(); });
    actions->add(tr("Rate Quorrin"), QStringLiteral("rateButton"), [this] { rateApp(); });
    actions->addWide(tr("More Stories"), QStringLiteral("moreButton"), [this] { more(); });
    column->addWidget(actions);
    column->addStretch(1);

    connect(play, &QPushButton::clicked, this,
            [this] { presentScene(Scenes::levelSelect, TransitionStyle::CrossDissolve, true); });
    return content;
}

void TitleScreen::viewDidLoad()
{
    // Keeps the label right while the screen is showing. With this screen as the receiver, Qt
    // drops the connection when the screen is destroyed.
    connect(&coins, &CoinBalance::changed, this, &TitleScreen::updateMoney);
    // There is no status bar to hide in the game's window; the store is
    // still made durable before the player starts.
    store.synchronize();

    QFont statusFont = actionBarLabel->font();
    // A copy of the label's font is changed and set back, so its family and weight stay. The size
    // is the same 10 pixels on every device, unlike the sizes that go through fromPhone.
    statusFont.setPixelSize(actionBarFontSize);
    actionBarLabel->setFont(statusFont);

    // From here on the client's events can reach this screen. The labels and the panel they write
    // to already exist, so even an event sent at once finds them.
    leaderboard.setDelegate(this);
}

// Runs at each appearance, so the balance, the availability and the player are read afresh. The
// panel updates itself and returns the text for the event line, which replaces whatever the last
// event left there.
void TitleScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
    setAvailable(leaderboard.checkAvailability());
    actionBarLabel->setText(playerPanel->showPlayer(PlayerPanel::Check::OnAppearing));
}

void TitleScreen::updateMoney()
{
    BalanceButton::refresh({moneyLabel}, coins.balance(), device.isPad());
}

void TitleScreen::setAvailable(bool available)
{
    navigationPrompt->setText(available ? availableText : unavailableText);
}

// The sheet slides up over the title: asked for at launch, it waits for the
// title's first frame, which building it first would hold back by some
// milliseconds.
void TitleScreen::signInRequested()
{
    if (signInView || signInAwaited)
        return;
    signInAwaited = true;
    whenDrawn([this] {
        signInAwaited = false;
        if (signInView)
            return;
        signInView = static_cast<SignInView *>(
            SheetOverlay::present(std::make_unique<SignInView>(leaderboard), this, true));
        if (signInView)
            qCInfo(lcScreens, "Authentication controller presented");
    });
}

void TitleScreen::availabilityChanged(const QVariantMap &availability)
{
    qCInfo(lcScreens) << "GameCenter availability:" << availability;
    // A missing or unknown status does not equal the expected text and so counts as unavailable.
    const bool available = availability.value(QStringLiteral("status")).toString() == availableText;
    setAvailable(available);
    // The client says why in its message; its title only repeats the prompt.
    playerPanel->showAvailability(available, availability.value(QStringLiteral("message")).toString());
    // Comes after the panel has taken in the new availability. The reason passed differs from the
    // one in viewWillAppear, so the panel can tell the two occasions apart.
    actionBarLabel->setText(playerPanel->showPlayer(PlayerPanel::Check::AfterAvailabilityChanged));
}

void TitleScreen::errorOccurred(const LeaderboardError &error)
{
    qCWarning(lcScreens, "GameCenter error: %s (%s)", qUtf8Printable(error.domain), qUtf8Printable(error.message));
    // The player sees only the domain; the full message goes to the log above.
    actionBarLabel->setText(error.domain);
}

// A failed report leaves the event line as it was and is only logged. The text about a score kept
// for upload belongs to scoreSaved.
void TitleScreen::scoreReported(const LeaderboardScore &score, const std::optional<LeaderboardError> &error)
{
    if (error) {
        qCWarning(lcScreens, "Score %lld not reported, kept for later: %s", score.value,
                  qUtf8Printable(error->message));
        return;
    }
    actionBarLabel->setText(QStringLiteral("Reported leaderboard score: %1").arg(score.value));
}

void TitleScreen::achievementReported(const LeaderboardAchievement &achievement,
                                      const std::optional<LeaderboardError> &error)
{
    if (error) {
        qCWarning(lcScreens, "Achievement %s not reported, kept for later: %s",
                  qUtf8Printable(achievement.identifier), qUtf8Printable(error->message));
        return;
    }
    // Fixed notation with one decimal: 50 reads as 50.0 and 33.333 as 33.3.
    actionBarLabel->setText(QStringLiteral("Reported achievement with %1 percent completed")
                                .arg(achievement.percentComplete, 0, 'f', 1));
}

void TitleScreen::scoreSaved(const LeaderboardScore &score)
{
    qCInfo(lcScreens, "Score %lld saved for upload", score.value);
    actionBarLabel->setText(QStringLiteral("Score saved for upload to GameCenter."));
}

void TitleScreen::achievementSaved(const LeaderboardAchievement &achievement)
{
    qCInfo(lcScreens, "Achievement %s saved for upload", qUtf8Printable(achievement.identifier));
    actionBarLabel->setText(QStringLiteral("Achievement saved for upload to GameCenter."));
}

void TitleScreen::rateApp()
{
    rating.openRatingsPageInAppStore();
}

void TitleScreen::more()
{
    moreGames.showContent(morePlacement, this);
}

// The line is written as soon as the call returns, so it speaks of recording, not of delivery. An
// answer that comes later, through scoreReported or scoreSaved, replaces it.
void TitleScreen::reportScore()
{
    GameCenterActions::reportScore(leaderboard, GameCenterIds::playerScoresLeaderboard);
    actionBarLabel->setText(QStringLiteral("Score recorded."));
}

void TitleScreen::showLeaderboard()
{
    // The view host is a member tied to this client and this screen, and is shared with
    // showAchievements.
    leaderboard.showLeaderboards(recordViews);
    actionBarLabel->setText(QStringLiteral("Displayed GameCenter Leaderboards."));
}

void TitleScreen::reportAchievement()
{
    // One press reports both trial achievements.
    GameCenterActions::reportAchievement(leaderboard, GameCenterIds::firstAchievement, GameCenterIds::secondAchievement);
    actionBarLabel->setText(QStringLiteral("Achievement recorded."));
}

void TitleScreen::showAchievements()
{
    leaderboard.showAchievements(recordViews);
    actionBarLabel->setText(QStringLiteral("Displayed GameCenter Achievements."));
}

void TitleScreen::loadChallenges()
{
    // The answer may come after this screen is gone, so the callback holds a guarded pointer to
    // the label and not the screen itself. Once the label is destroyed the pointer reads as null
    // and the text is dropped.
    GameCenterActions::loadChallenges(leaderboard, [label = QPointer<QLabel>(actionBarLabel)] {
        if (label)
            label->setText(QStringLiteral("Loaded GameCenter challenges. Check log."));
    });
}
