/*
 * Builds a top bar and a scrolling list of grouped buttons, each tied to one member function that
 * hands its work to another object. The constructor builds the whole view, so the balance label
 * exists before viewDidLoad subscribes to coin changes and fills it. Ratings, shares and
 * leaderboard calls go to the references passed in, which must outlive the screen. Resetting
 * achievements is the one action that takes two steps, a sheet and then the request.
 */
#include "SettingsScreen.h"

#include "ActionSheet.h"
#include "BalanceButton.h"
#include "BarButton.h"
#include "CoinBalance.h"
#include "GameCenterActions.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "MenuTopBar.h"
#include "PlainShare.h"
#include "ScreensLog.h"
#include "ScrollView.h"
#include "SettingsGroup.h"
#include "Zolvane.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// These are the sheet's texts. The list row that opens the sheet has its own copy of the title, so
// a change here does not reach the row.
const QString resetSheetTitle = QStringLiteral("Really Reset ALL Achievements?");
const QString resetButtonTitle = QStringLiteral("Reset Achievements");
const QString cancelButtonTitle = QStringLiteral("Cancel");

// The list keeps a little in from a narrow screen's edges, and to a
// readable column in the middle of a wide one.
constexpr int listMargin = 12;
// Caps the column's width in pixels. The side margins grow to take up whatever a wider screen has
// left.
constexpr int widestList = 560;
// A row is a finger high on the phone.
constexpr int phoneRowHeight = 44;

} // namespace

SettingsScreen::SettingsScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                               LeaderboardClient &leaderboard, Zolvane &rating, const ShareContent &shareContent,
                               const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , coins(coins)
    , bundle(bundle)
    , shareContent(shareContent)
    , leaderboard(leaderboard)
    , rating(rating)
    , device(device)
{
    setObjectName(QStringLiteral("settingsScreen"));
    buildView();
}

void SettingsScreen::buildView()
{
    // The size is fixed first because the bar and the list below are placed by hand from width()
    // and height().
    setFixedSize(device.screenSize());
    setStyleSheet(QStringLiteral("#settingsScreen, #settingsList { background: #f6f1e6; }"
                                 "#groupHeading { color: #7a7264; font-size: %1px; }"
                                 "#groupCard { background: #fffdf8; border: 1px solid #d8ccb4; border-radius: 10px; }"
                                 "#rowSeparator { background: #e8dfcd; }"
                                 "#groupCard Button { font-size: %2px; }")
                      .arg(device.fromPhone(12))
                      .arg(device.fromPhone(17)));
    // The bar decides its own height, which is kept here and then passed on as the top of the
    // list.
    QWidget *topBar = buildTopBar();
    topBar->setGeometry(0, 0, width(), topBar->height());
    buildList(topBar->height());
}

// The prompt line, then the bar: the way back, the title and the balance.
QWidget *SettingsScreen::buildTopBar()
{
    // Also sets moneyLabel, which updateMoney relies on, so this must run before the first balance
    // is shown.
    auto *topBar = new MenuTopBar(bundle, device, this);
    topBar->title()->setText(tr("Settings"));
    moneyLabel = topBar->balanceButton();
    connect(topBar->setLeftButton(tr("\u2039 Title"), QStringLiteral("backButton")), &QPushButton::clicked, this,
            [this] { dismissToRootViewController(true); });
    return topBar;
}

// The groups of rows in a list that scrolls when the screen is too short
// for it.
void SettingsScreen::buildList(int top)
{
    auto *list = new ScrollView(this);
    list->setObjectName(QStringLiteral("settingsList"));
    list->setAttribute(Qt::WA_StyledBackground);
    // The list takes all the height the bar leaves, down to the bottom edge.
    list->setGeometry(0, top, width(), height() - top);

    QWidget *content = list->contentView();
    // A 320 wide screen gives (320 - 560) / 2 = -120, so the 12 minimum holds. A 768 wide one
    // gives 104 on each side, which leaves a column of exactly 560.
    const int margin = qMax(listMargin, (width() - widestList) / 2);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, device.fromPhone(20), margin, device.fromPhone(24));
    column->setSpacing(device.fromPhone(22));

    struct Row
    {
        // The title is the translated text the player sees. The name becomes the button's object
        // name and is not translated.
        QString title;
        QString name;
        // A pointer to a member without arguments, so a new row needs just a table entry and a
        // function on this class.
        void (SettingsScreen::*action)();
    };
    const auto addGroup = [&](const QString &heading, const QList<Row> &rows) {
        auto *group = new SettingsGroup(heading, device.fromPhone(phoneRowHeight), content);
        for (const Row &row : rows) {
            Button *button = group->addRow(row.title, row.name);
            // The signal's checked flag is dropped, since the actions take no arguments. With this
            // screen as receiver the connection ends when the screen is destroyed.
            connect(button, &QPushButton::clicked, this, row.action);
        }
        column->addWidget(group);
    };
    addGroup(tr("Spread the word"), {{tr("Rate Quorrin"), QStringLiteral("rateApp"), &SettingsScreen::rateApp},
                                     {tr("Share on Facebook"), QStringLiteral("shareFB"), &SettingsScreen::shareFB},
                                     {tr("Share on Twitter"), QStringLiteral("shareTwitter"),
                                      &SettingsScreen::shareTwitter}});
    addGroup(tr("Game Center"),
             {{tr("Report Score"), QStringLiteral("reportScore"), &SettingsScreen::reportScore},
              {tr("Report Achievement"), QStringLiteral("reportAchievement"), &SettingsScreen::reportAchievement},
              {tr("Show Leaderboards"), QStringLiteral("showLeaderboard"), &SettingsScreen::showLeaderboard},
              {tr("Show Achievements"), QStringLiteral("showAchievements"), &SettingsScreen::showAchievements},
              {tr("Load Challenges"), QStringLiteral("loadChallenges"), &SettingsScreen::loadChallenges}});
    // The one row that destroys something stands apart, in red.
    auto *danger = new SettingsGroup(QString(), device.fromPhone(phoneRowHeight), content);
    // Made outside addGroup because the button itself is needed, to colour its title. The empty
    // heading leaves the group without a label.
    Button *reset = danger->addRow(tr("Reset Achievements"), QStringLiteral("resetAchievements"));
    reset->setTitleColor(QColor(QStringLiteral("#b3261e")));
    connect(reset, &QPushButton::clicked, this, &SettingsScreen::resetAchievements);
    column->addWidget(danger);

    // The height can be read only after the last group is in the column, as the hint covers the
    // rows, spacing and margins added so far. The width is the list's own, so the content is no
    // wider than its view.
    list->setContentSize(QSize(width(), column->sizeHint().height()));
}

void SettingsScreen::viewDidLoad()
{
    // Covers changes made while the screen exists. The signal says nothing of the balance at this
    // moment, so the label is also filled directly.
    connect(&coins, &CoinBalance::changed, this, &SettingsScreen::updateMoney);
    updateMoney();
}

void SettingsScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // Reads the balance afresh each time the screen is about to appear.
    updateMoney();
}

void SettingsScreen::updateMoney()
{
    // The balance is read from the coins object on each call and no copy is kept here, so calling
    // this more often than needed does no harm.
    BalanceButton::refresh({moneyLabel}, coins.balance(), device.isPad());
}

void SettingsScreen::rateApp()
{
    rating.openRatingsPageInAppStore();
}

void SettingsScreen::shareFB()
{
    // The screen passes itself along with the content; the two share actions differ in nothing but
    // the service named.
    PlainShare::present(SocialService::Facebook, shareContent, *this);
}

void SettingsScreen::shareTwitter()
{
    PlainShare::present(SocialService::Twitter, shareContent, *this);
}

void SettingsScreen::reportScore()
{
    GameCenterActions::reportScore(leaderboard, GameCenterIds::highScoresLeaderboard);
}

void SettingsScreen::showLeaderboard()
{
    // Goes through recordViews, the host tied to this screen, as showAchievements does too.
    leaderboard.showLeaderboards(recordViews);
}

void SettingsScreen::reportAchievement()
{
    // Both achievement ids are handed over in one call; this screen does not choose between them.
    GameCenterActions::reportAchievement(leaderboard, GameCenterIds::fiveStoriesAchievement,
                                         GameCenterIds::tenStoriesAchievement);
}

void SettingsScreen::showAchievements()
{
    leaderboard.showAchievements(recordViews);
}

void SettingsScreen::resetAchievements()
{
    // Nothing is reset yet. The callback acts on index 0 alone, the destructive button, so
    // cancelling falls through and changes nothing. The cancel title comes first in the arguments
    // but does not have index 0.
    auto sheet = std::make_unique<ActionSheet>(resetSheetTitle, cancelButtonTitle, resetButtonTitle, QStringList(),
                                               this, [this](int buttonIndex) {
                                                   if (buttonIndex == 0)
                                                       confirmResetAchievements();
                                               });
    // The sheet is moved in, so this function no longer owns it and must not use it afterwards.
    ActionSheet::showInView(std::move(sheet), this);
}

// The sheet's destructive button, first of its buttons.
void SettingsScreen::confirmResetAchievements()
{
    // The callback captures nothing, so it does not depend on this screen still being open when
    // the answer comes. Success passes silently; a failure goes to the log.
    leaderboard.resetAchievements([](const std::optional<LeaderboardError> &error) {
        if (error)
            qCWarning(lcScreens, "Error Resetting Achievements: %s", qUtf8Printable(GameCenterActions::describe(error)));
    });
}

void SettingsScreen::loadChallenges()
{
    GameCenterActions::loadChallenges(leaderboard);
}
