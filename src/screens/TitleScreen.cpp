#include "TitleScreen.h"

#include "BalanceButton.h"
#include "BarButton.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "GameCenterActions.h"
#include "GameCenterIds.h"
#include "GameFonts.h"
#include "LeaderboardClient.h"
#include "MenuTopBar.h"
#include "MoreGamesService.h"
#include "RoundPicture.h"
#include "Scenes.h"
#include "ScreensLog.h"
#include "SettingsStore.h"
#include "SignInView.h"
#include "Zolvane.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>


namespace {

const QString availableText = QStringLiteral("GameCenter Available");
const QString unavailableText = QStringLiteral("GameCenter Unavailable");

// The scroll area's content is at least this big, in points, whatever it holds.
constexpr QSize contentSize(320, 450);
constexpr int statusBarHeight = 30;

QPixmap gameIcon(const Bundle &bundle, int side, qreal ratio)
{
    QPixmap icon(QSize(side, side) * ratio);
    icon.fill(Qt::transparent);
    QSvgRenderer drawing(bundle.pathForResource(QStringLiteral("quorrin"), QStringLiteral("svg")));
    if (drawing.isValid()) {
        QPainter painter(&icon);
        drawing.render(&painter);
    } else {
        qCWarning(lcScreens, "The game's icon drawing is missing; the title shows its picture instead");
        icon = QPixmap(bundle.pathForResource(QStringLiteral("quorrin-256"), QStringLiteral("png")))
                   .scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    icon.setDevicePixelRatio(ratio);
    return icon;
}

QPushButton *actionButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setProperty("action", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumHeight(42);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

} // namespace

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
    // Text grows less than the pictures on the tablet, so the column stays calm.
    const auto text = [this](int size) { return device.isPad() ? size * 4 / 3 : size; };
    setFixedSize(screen);
    setStyleSheet(QStringLiteral(
        "#titleScreen, #titleContent { background: #f6f1e6; }"
        "#statusBar { background: #efe7d6; border-top: 1px solid #d8ccb4; }"
        "#actionBarLabel { color: #7a7264; }"
        "QScrollArea { background: transparent; border: none; }"
        "#gameName { color: #2b2b2b; }"
        "#tagline { color: #7a7264; font-size: %1px; }"
        "#playButton { background: #1f6fb2; color: white; border: none; border-radius: %2px;"
        "  font-size: %3px; font-weight: bold; }"
        "#playButton:pressed { background: #185a91; }"
        "#playButton:focus { border: 3px solid #0f3d63; }"
        "#playerCard { background: #fbf8f1; border: 1px solid #d8ccb4; border-radius: 12px; }"
        "#playerPicture { background: #e6dcc8; border-radius: %4px; }"
        "#playerName { color: #2b2b2b; font-size: %5px; font-weight: bold; }"
        "#playerStatus, #statusDetailLabel { color: #7a7264; font-size: %6px; }"
        "#sectionTitle { color: #7a7264; font-size: %6px; font-weight: bold; }"
        "QPushButton[action=\"true\"] { background: #fbf8f1; color: #1f6fb2; border: 1px solid #d8ccb4;"
        "  border-radius: 10px; font-size: %7px; padding: 0 4px; }"
        "QPushButton[action=\"true\"]:pressed { background: #e9e2d3; }"
        "QPushButton[action=\"true\"]:focus { border: 2px solid #1f6fb2; }")
                      .arg(text(14))
                      .arg(text(12))
                      .arg(text(20))
                      .arg(playerPictureSide() / 2)
                      .arg(text(16))
                      .arg(text(12))
                      .arg(text(13)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topBar = new MenuTopBar(bundle, device.isPad(), this);
    topBar->setFixedHeight(MenuTopBar::totalHeight);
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
    const int scale = device.isPad() ? 2 : 1;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("titleContent"));
    content->setMinimumSize(contentSize);
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columnWidget = new QWidget(content);
    columnWidget->setFixedWidth(device.isPad() ? 520 : contentSize.width() - 32);
    outer->addWidget(columnWidget, 0, Qt::AlignHCenter);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 12 * scale, 0, 12 * scale);
    column->setSpacing(6 * scale);

    auto *icon = new QLabel(columnWidget);
    icon->setAccessibleName(QStringLiteral("Quorrin"));
    icon->setObjectName(QStringLiteral("gameIcon"));
    icon->setPixmap(gameIcon(bundle, device.isPad() ? 136 : 60, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *name = new QLabel(QStringLiteral("Quorrin"), columnWidget);
    name->setObjectName(QStringLiteral("gameName"));
    name->setFont(GameFonts::storyFont(28 * scale));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    auto *tagline = new QLabel(tr("Fill in the blanks, finish the story."), columnWidget);
    tagline->setObjectName(QStringLiteral("tagline"));
    tagline->setAlignment(Qt::AlignCenter);
    column->addWidget(tagline);
    column->addSpacing(4 * scale);

    auto *play = new QPushButton(tr("Play"), columnWidget);
    play->setObjectName(QStringLiteral("playButton"));
    play->setCursor(Qt::PointingHandCursor);
    play->setFocusPolicy(Qt::TabFocus);
    play->setFixedHeight(device.isPad() ? 72 : 48);
    column->addWidget(play);
    column->addSpacing(4 * scale);

    auto *card = new QFrame(columnWidget);
    card->setObjectName(QStringLiteral("playerCard"));
    auto *cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(12, 10, 12, 10);
    cardLayout->setSpacing(12);
    playerPicture = new QLabel(card);
    playerPicture->setAccessibleName(tr("Your picture"));
    playerPicture->setObjectName(QStringLiteral("playerPicture"));
    playerPicture->setFixedSize(playerPictureSide(), playerPictureSide());
    cardLayout->addWidget(playerPicture, 0, Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(2);
    playerName = new QLabel(tr("Guest"), card);
    playerName->setObjectName(QStringLiteral("playerName"));
    playerStatus = new QLabel(tr("Not signed in to GameCenter"), card);
    playerStatus->setObjectName(QStringLiteral("playerStatus"));
    playerStatus->setWordWrap(true);
    statusDetailLabel = new QLabel(card);
    statusDetailLabel->setObjectName(QStringLiteral("statusDetailLabel"));
    statusDetailLabel->setWordWrap(true);
    identity->addWidget(playerName);
    identity->addWidget(playerStatus);
    identity->addWidget(statusDetailLabel);
    cardLayout->addLayout(identity, 1);
    column->addWidget(card);

    auto *actions = new QGridLayout;
    actions->setSpacing(device.isPad() ? 12 : 8);
    QPushButton *scoreButton = actionButton(tr("Report Score"), QStringLiteral("reportScoreButton"), columnWidget);
    QPushButton *boardsButton = actionButton(tr("Leaderboards"), QStringLiteral("showLeaderboardButton"), columnWidget);
    QPushButton *achievementButton =
        actionButton(tr("Report Achievement"), QStringLiteral("reportAchievementButton"), columnWidget);
    QPushButton *achievementsButton =
        actionButton(tr("Achievements"), QStringLiteral("showAchievementsButton"), columnWidget);
    QPushButton *challengesButton = actionButton(tr("Challenges"), QStringLiteral("loadChallengesButton"), columnWidget);
    QPushButton *rateButton = actionButton(tr("Rate Quorrin"), QStringLiteral("rateButton"), columnWidget);
    QPushButton *moreButton = actionButton(tr("More Stories"), QStringLiteral("moreButton"), columnWidget);
    actions->addWidget(scoreButton, 0, 0);
    actions->addWidget(boardsButton, 0, 1);
    actions->addWidget(achievementButton, 1, 0);
    actions->addWidget(achievementsButton, 1, 1);
    actions->addWidget(challengesButton, 2, 0);
    actions->addWidget(rateButton, 2, 1);
    actions->addWidget(moreButton, 3, 0, 1, 2);
    column->addLayout(actions);
    column->addStretch(1);

    connect(play, &QPushButton::clicked, this,
            [this] { presentScene(Scenes::levelSelect, TransitionStyle::CrossDissolve, true); });
    connect(scoreButton, &QPushButton::clicked, this, &TitleScreen::reportScore);
    connect(boardsButton, &QPushButton::clicked, this, &TitleScreen::showLeaderboard);
    connect(achievementButton, &QPushButton::clicked, this, &TitleScreen::reportAchievement);
    connect(achievementsButton, &QPushButton::clicked, this, &TitleScreen::showAchievements);
    connect(challengesButton, &QPushButton::clicked, this, &TitleScreen::loadChallenges);
    connect(rateButton, &QPushButton::clicked, this, &TitleScreen::rateApp);
    connect(moreButton, &QPushButton::clicked, this, &TitleScreen::more);
    return content;
}

int TitleScreen::playerPictureSide() const
{
    return device.isPad() ? 88 : 56;
}

void TitleScreen::viewDidLoad()
{
    connect(&coins, &CoinBalance::changed, this, &TitleScreen::updateMoney);
    // There is no status bar to hide in the game's window; the store is
    // still made durable before the player starts.
    store.synchronize();

    QFont statusFont = actionBarLabel->font();
    statusFont.setPixelSize(actionBarFontSize);
    actionBarLabel->setFont(statusFont);

    leaderboard.setDelegate(this);
}

void TitleScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
    setAvailable(leaderboard.checkAvailability());
    showPlayer(PlayerCheck::OnAppearing);
}

void TitleScreen::updateMoney()
{
    BalanceButton::refresh({moneyLabel}, coins.balance(), device.isPad());
}

void TitleScreen::setAvailable(bool available)
{
    navigationPrompt->setText(available ? availableText : unavailableText);
}

void TitleScreen::showPlayer(PlayerCheck check)
{
    const std::optional<LeaderboardPlayer> player = leaderboard.localPlayer();
    if (!player) {
        actionBarLabel->setText(QStringLiteral("No GameCenter player found."));
        return;
    }
    playerName->setText(player->displayName);
    if (player->isUnderage) {
        playerStatus->setText(QStringLiteral("Player is underage"));
        actionBarLabel->setText(QStringLiteral("Underage player, %1, signed in.").arg(player->displayName));
        return;
    }
    actionBarLabel->setText(QStringLiteral("%1 signed in.").arg(player->displayName));
    playerStatus->setText(check == PlayerCheck::AfterAvailabilityChanged
                              ? QStringLiteral("Player is not underage and is signed-in")
                              : QStringLiteral("Player is not underage"));
    // The photo may come after the screen has gone; it only ever sets the picture.
    leaderboard.loadLocalPlayerPhoto([picture = QPointer<QLabel>(playerPicture)](const QImage &photo) {
        if (picture)
            showRoundPicture(picture, photo);
    });
}

void TitleScreen::signInRequested()
{
    if (signInView)
        return;
    signInView = static_cast<SignInView *>(
        SheetOverlay::present(std::make_unique<SignInView>(leaderboard), this, true));
    if (signInView)
        qCInfo(lcScreens, "Authentication controller presented");
}

void TitleScreen::availabilityChanged(const QVariantMap &availability)
{
    qCInfo(lcScreens) << "GameCenter availability:" << availability;
    if (availability.value(QStringLiteral("status")).toString() == availableText) {
        setAvailable(true);
        statusDetailLabel->setText(
            QStringLiteral("Game Center is online, the current player is logged in, and this app is setup."));
    } else {
        setAvailable(false);
        // The client says why in its message; its title only repeats the prompt.
        statusDetailLabel->setText(availability.value(QStringLiteral("message")).toString());
    }
    showPlayer(PlayerCheck::AfterAvailabilityChanged);
}

void TitleScreen::errorOccurred(const LeaderboardError &error)
{
    qCWarning(lcScreens, "GameCenter error: %s (%s)", qUtf8Printable(error.domain), qUtf8Printable(error.message));
    actionBarLabel->setText(error.domain);
}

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

void TitleScreen::reportScore()
{
    GameCenterActions::reportScore(leaderboard, GameCenterIds::playerScoresLeaderboard);
    actionBarLabel->setText(QStringLiteral("Score recorded."));
}

void TitleScreen::showLeaderboard()
{
    leaderboard.showLeaderboards(recordViews);
    actionBarLabel->setText(QStringLiteral("Displayed GameCenter Leaderboards."));
}

void TitleScreen::reportAchievement()
{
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
    GameCenterActions::loadChallenges(leaderboard, [label = QPointer<QLabel>(actionBarLabel)] {
        if (label)
            label->setText(QStringLiteral("Loaded GameCenter challenges. Check log."));
    });
}
