#include "AlertView.h"
#include "CoinBalance.h"
#include "CrossPromotion.h"
#include "DeviceProfile.h"
#include "GoalAchievedAlert.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "NewGoalAlert.h"
#include "NotificationCenter.h"
#include "OverlayButtons.h"
#include "PromotionSlot.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "SettingsStore.h"
#include "TempDesktop.h"
#include "TempProfile.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Behaviour = LocalHttpServer::Behaviour;

// Answers the goal alerts the way the game's shell does: "Yes" opens the
// offer, "Collect" collects.
class GoalAlertAnswers : public QObject
{
public:
    std::unique_ptr<AlertView> newGoal()
    {
        return NewGoalAlert::make(this, QStringLiteral("Yes"), [this] { promotion->openOffer(); });
    }
    std::unique_ptr<AlertView> goalAchieved()
    {
        return GoalAchievedAlert::make(this, [this] { promotion->collect(this); });
    }
    CrossPromotion *promotion = nullptr;
};

// What the maker's server holds for a slot; none for a file it lacks.
struct SlotFiles
{
    int slot = 1;
    std::optional<QByteArray> link;
    std::optional<QByteArray> scheme;
};

const QByteArray linkOne = "https://example.invalid/story-one";
const QByteArray linkTwo = "https://example.invalid/story-two";
const QByteArray schemeOne = "storyone://open";
const QByteArray schemeTwo = "storytwo://open";

QString redeemed(int slot)
{
    return PromotionSlot(slot).redeemedKey();
}

// A real store in a temporary profile, a real server on 127.0.0.1 and a
// desktop on which the "installed" games are registered scheme handlers
// (the browser among them, to see what the player is sent to).
class CrossPromotionTest : public ::testing::Test
{
protected:
    CrossPromotionTest()
    {
        desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
        window.setRootViewController(std::make_unique<Screen>());
        window.show();
        NotificationCenter::defaultCenter().addObserver(&observer, CoinBalance::updateNotification,
                                                        [this](const Notification &n) { posters.append(n.object); });
        store.setInteger(QStringLiteral("userMoneyKEY"), 80);
        store.synchronize();
    }

    void serve(const QList<SlotFiles> &files)
    {
        for (const SlotFiles &f : files) {
            const PromotionSlot slot(f.slot);
            if (f.link)
                server.serve(PromotionSlot::folder() + slot.linkFileName(), {200, *f.link});
            if (f.scheme)
                server.serve(PromotionSlot::folder() + slot.schemeFileName(), {200, *f.scheme});
        }
    }

    QUrl serverUrl() const { return QUrl(QStringLiteral("http://%1").arg(server.hostAndPort())); }

    // One launch's scan, to its hand-back.
    void launch(bool firstRun)
    {
        promotion = std::make_unique<CrossPromotion>(store, coins, serverUrl(), 10s);
        delegate.promotion = promotion.get();
        promotion->startGoalScan(delegate.newGoal(),
                                 delegate.goalAchieved(), firstRun);
        ASSERT_TRUE(QTest::qWaitFor([&] { return promotion->isScanFinished(); }, 30000));
    }

    QList<AlertView *> alerts() const { return window.findChildren<AlertView *>(); }

    void press(const QString &title)
    {
        ASSERT_EQ(alerts().size(), 1);
        QPushButton *button = buttonTitled(alerts().first(), title);
        ASSERT_NE(button, nullptr) << qPrintable(title);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList redeemedKeys() const
    {
        QStringList keys;
        for (int slot = PromotionSlot::first; slot <= PromotionSlot::last; ++slot) {
            if (store.boolForKey(redeemed(slot)))
                keys.append(redeemed(slot));
        }
        return keys;
    }

    TempProfile profile;
    TempDesktop desktop;
    SettingsStore store{profile.file(SettingsStore::fileNameInProfile())};
    CoinBalance coins{store};
    LocalHttpServer server;
    ScreenWindow window{DeviceProfile::phone()};
    QObject observer;
    QList<QObject *> posters;
    GoalAlertAnswers delegate;
    std::unique_ptr<CrossPromotion> promotion;
};

struct ScanCase
{
    const char *name;
    QList<SlotFiles> files;
    QStringList installed;      // schemes with a handler on the desktop
    QList<int> redeemedBefore;  // slots redeemed in earlier launches
    bool firstRun;
    int requests;               // files asked of the server
    QString alert;              // the title shown; empty for none
    QStringList redeemedAfter;  // once the scan has ended
    QString press;              // the button the player chooses
    QStringList opened;         // what the desktop was asked to open
    int coins;                  // the balance's change
};

void PrintTo(const ScanCase &c, std::ostream *out)
{
    *out << c.name;
}

class GoalScan : public CrossPromotionTest, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(GoalScan, OffersPaysAndOpensAsThePlayerSeesIt)
{
    const ScanCase &c = GetParam();
    serve(c.files);
    for (const QString &scheme : c.installed)
        desktop.registerHandler(scheme, scheme);
    for (int slot : c.redeemedBefore)
        store.setBool(redeemed(slot), true);
    store.synchronize();

    launch(c.firstRun);

    EXPECT_EQ(server.requests().size(), c.requests);
    EXPECT_EQ(redeemedKeys(), c.redeemedAfter);
    ASSERT_EQ(alerts().size(), c.alert.isEmpty() ? 0 : 1);
    if (c.alert.isEmpty())
        return;
    EXPECT_EQ(alerts().first()->title(), c.alert);

    press(c.press);

    // A case that opens nothing still gives a stray launch time to show.
    EXPECT_EQ(desktop.opened(std::max<int>(1, c.opened.size()), c.opened.isEmpty() ? 300 : 5000), c.opened);
    EXPECT_EQ(store.integerForKey(QStringLiteral("userMoneyKEY")), 80 + c.coins);
    EXPECT_EQ(posters, c.coins ? QList<QObject *>{&delegate} : QList<QObject *>{});
    EXPECT_EQ(redeemedKeys(), c.redeemedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    CrossPromotion, GoalScan,
    ::testing::Values(
        ScanCase{"slotOneMissingIsOffered", {{1, linkOne, schemeOne}}, {}, {}, false, 2,
                 "New Goal!", {}, "Yes", {QString::fromLatin1(linkOne)}, 0},
        ScanCase{"noThanksChangesNothing", {{1, linkOne, schemeOne}}, {}, {}, false, 2,
                 "New Goal!", {}, "No Thanks", {}, 0},
        // The scan ends at its first redemption: slot 2, installed too, is
        // left for the next launch rather than marked without a reward.
        ScanCase{"installedSinceLastLaunchPaysTwentyOnce", {{1, linkOne, schemeOne}, {2, linkTwo, schemeTwo}},
                 {"storyone", "storytwo"}, {}, false, 2,
                 "Goal Achieved!", {redeemed(1)}, "Collect", {}, 20},
        ScanCase{"installedAtFirstRunIsRecordedSilently", {{1, linkOne, schemeOne}, {2, linkTwo, schemeTwo}},
                 {"storyone"}, {}, true, 4,
                 "New Goal!", {redeemed(1)}, "Yes", {QString::fromLatin1(linkTwo)}, 0},
        ScanCase{"redeemedButGoneIsOfferedAgain", {{1, linkOne, schemeOne}}, {}, {1}, false, 2,
                 "New Goal!", {redeemed(1)}, "Yes", {QString::fromLatin1(linkOne)}, 0},
        ScanCase{"missingLinkWhileMissingIsSkipped", {{1, {}, schemeOne}, {2, linkTwo, schemeTwo}}, {}, {}, false, 4,
                 "New Goal!", {}, "Yes", {QString::fromLatin1(linkTwo)}, 0},
        ScanCase{"linkWithAnotherSchemeOpensNothing", {{1, "mailer:someone@example.invalid", schemeOne}},
                 {"mailer"}, {}, false, 2, "New Goal!", {}, "Yes", {}, 0},
        // Texts are used untrimmed: with a line break neither forms a URL.
        ScanCase{"untrimmedLinkOpensNothing", {{1, linkOne + "\n", schemeOne}}, {}, {}, false, 2,
                 "New Goal!", {}, "Yes", {}, 0},
        ScanCase{"untrimmedSchemeCountsAsMissing", {{1, linkOne, schemeOne + "\n"}}, {"storyone"}, {}, false, 2,
                 "New Goal!", {}, "Yes", {QString::fromLatin1(linkOne)}, 0}),
    [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

// Nothing listens on the server's port: all twenty files are tried, slot by
// slot, each fails with a log line, and nothing is written or shown.
TEST_F(CrossPromotionTest, WithoutANetworkNothingIsWrittenOrShown)
{
    server.close();
    const QStringList before = store.keys();
    LogCapture log;

    launch(false);

    QStringList expected;
    for (int slot = PromotionSlot::first; slot <= PromotionSlot::last; ++slot)
        expected << PromotionSlot::folder() + PromotionSlot(slot).linkFileName()
                 << PromotionSlot::folder() + PromotionSlot(slot).schemeFileName();
    QStringList failed;
    for (const QString &line : std::as_const(LogCapture::lines())) {
        if (line.contains(QLatin1String("could not be read")))
            failed.append(line.section(QLatin1Char(' '), 2, 2).section(server.hostAndPort(), 1));
    }
    EXPECT_EQ(failed, expected);
    EXPECT_EQ(store.keys(), before);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_FALSE(promotion->findings().content1.has_value());
}

// Installing a game again after its reward gives nothing more: the scan
// passes its slot and, finding nothing else, shows nothing.
TEST_F(CrossPromotionTest, AReinstalledGameGivesNoSecondReward)
{
    serve({{1, linkOne, schemeOne}});
    desktop.registerHandler(QStringLiteral("storyone"), QStringLiteral("Story One"));
    store.setBool(redeemed(1), true);

    launch(false);

    EXPECT_EQ(server.requests().size(), 20);
    EXPECT_TRUE(alerts().isEmpty());
    promotion->collect(&delegate);
    EXPECT_EQ(store.integerForKey(QStringLiteral("userMoneyKEY")), 80);
    EXPECT_TRUE(posters.isEmpty());
}

TEST_F(CrossPromotionTest, WithoutAServerAddressTheGoalsAreOff)
{
    for (const QString &address : {QString(), QStringLiteral("not a url"), QStringLiteral("ftp://127.0.0.1/")}) {
        LogCapture log;
        CrossPromotion off(store, coins, QUrl(address), 10s);
        off.startGoalScan(delegate.newGoal(), delegate.goalAchieved(),
                          false);
        EXPECT_TRUE(off.isScanFinished()) << qPrintable(address);
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("Cross-promotion goals are off"))) << qPrintable(address);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
}

// Quitting while the server holds a fetch (with a long timeout) aborts it:
// nothing waits for the server and nothing is shown.
TEST_F(CrossPromotionTest, QuittingDuringAHungFetchDoesNotWait)
{
    server.setReply({0, {}, Behaviour::NeverAnswer});
    promotion = std::make_unique<CrossPromotion>(store, coins, serverUrl(), 1h);
    delegate.promotion = promotion.get();
    promotion->startGoalScan(delegate.newGoal(), delegate.goalAchieved(),
                             false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));

    promotion.reset();
    QCoreApplication::processEvents();

    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
}

} // namespace
