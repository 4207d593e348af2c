/*
 * Runs the rating prompt from launch to button press, with a local server answering its store
 * lookups, a window showing its alerts and a test desktop receiving the pages it opens. A launch
 * or a logged event may start a lookup that ends later, so the helpers wait for it before a test
 * looks at the outcome. A typical test scripts the server's replies, launches, logs five events to
 * bring up the alert and presses a button. What happened is then read from the settings, the
 * notifications received, the captured log and the server's requests.
 */
#include "AlertView.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "HttpGet.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "NotificationCenter.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoreLookup.h"
#include "TempDesktop.h"
#include "TempProfile.h"
#include "Zolvane.h"
#include "ZolvaneKeys.h"
#include "ZolvaneNotifications.h"

#include <QJsonParseError>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Behaviour = LocalHttpServer::Behaviour;

// Only the bundle id varies, so a test can have the store answer with the record of a different
// game.
QByteArray record(const QString &bundleId)
{
    return QStringLiteral(R"({"resultCount":1,"results":[{"bundleId":"%1","trackId":987654321,"version":"0.1.0"}]})")
        .arg(bundleId)
        .toUtf8();
}
const QByteArray gameFound = record(QStringLiteral("com.quorrin.Quorrin"));
const QByteArray noRecord = R"({"resultCount":0,"results":[]})";
// The id at the end is the trackId of the record above, so this page can be expected only once a
// lookup or a test has stored that id.
const QString ratingsPage = QStringLiteral(
    "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=987654321");
const QString webRatingsPage = QStringLiteral(
    "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=987654321");

// Every notification of the prompt and of the balance, in the order posted.
class Notifications : public QObject
{
public:
    // One handler serves all the names, so received keeps a single order across the prompt and the
    // balance, and a test can compare the whole sequence.
    Notifications()
    {
        for (const QString &name :
             {ZolvaneNotifications::didDetectAppUpdate, ZolvaneNotifications::didPromptForRating,
              ZolvaneNotifications::userDidAttemptToRateApp, ZolvaneNotifications::userDidDeclineToRateApp,
              ZolvaneNotifications::userDidRequestReminderToRateApp, ZolvaneNotifications::didOpenAppStore,
              ZolvaneNotifications::couldNotConnectToAppStore, CoinBalance::updateNotification})
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) { received.append(n); });
    }
    QStringList names() const
    {
        QStringList names;
        for (const Notification &n : received)
            names.append(n.name);
        return names;
    }
    // When no failure was posted, indexOf() gives -1 and value() answers an index outside the list
    // with an empty Notification, so the result is a default ZolvaneError and not a crash. Of
    // several failures the first is read.
    ZolvaneError error() const
    {
        return received.value(names().indexOf(ZolvaneNotifications::couldNotConnectToAppStore))
            .userInfo.value(ZolvaneNotifications::errorKey)
            .value<ZolvaneError>();
    }

    QList<Notification> received;
};

// The prompt as the game configures it, its store lookups going to a local
// server, its alerts shown in a window, its ratings page opened on a desktop
// of the test's own.
class ZolvaneTest : public ::testing::Test
{
protected:
    // The 80 coins are written out at once because storedBalance() reads the file and not this
    // store. Paying the 20 bonus coins leaves 100, declining leaves 80.
    ZolvaneTest()
    {
        store.setInteger(SettingsKeys::userMoney, 80);
        store.synchronize();
        window.show();
        zolvane = makeZolvane();
    }

    // Kept apart from the constructor so that a test can build a second prompt over the same
    // store, which stands for the next run of the game.
    std::unique_ptr<Zolvane> makeZolvane()
    {
        ZolvaneConfiguration configuration = ZolvaneConfiguration::forApplication(
            QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"), QStringLiteral("0.1.0"));
        configuration.appStoreCountry = QStringLiteral("us");
        configuration.onlyPromptIfLatestVersion = false;
        // Only the lookups are sent to the local server. The ratings host keeps its real name, as
        // those pages are handed to the test desktop and not fetched.
        configuration.lookupHost = server.hostAndPort();
        configuration.ratingsHost = QStringLiteral("itunes.apple.com");
        // The bundle has no paths, so there are no tables to translate from and the alert shows
        // the English defaults the tests compare with.
        return std::make_unique<Zolvane>(store, coins, Bundle({}), configuration);
    }

    // Runs the event loop until the lookup ends, or fails after 10 seconds. With no lookup running
    // it returns at once, so it may follow a call that started none. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void waitForLookup() const
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !zolvane->isLookupRunning(); }, 10000));
    }
    void launch()
    {
        zolvane->applicationLaunched();
        waitForLookup();
    }
    // Waits after each event and not once at the end, so that a lookup started by one event is
    // over before the next is logged.
    void logEvents(int count)
    {
        for (int i = 0; i < count; ++i) {
            zolvane->logEvent(true);
            waitForLookup();
        }
    }
    // Leaves two lookups behind, the launch's and the fifth event's, and the store id known. Tests
    // that count lookups or notifications afterwards have to take these into account.
    void reachTheAlert()
    {
        server.setReply({200, gameFound});
        launch();
        logEvents(5);
        ASSERT_TRUE(alert());
    }

    // Null when nothing is shown, and also when the current overlay is something other than an
    // alert.
    AlertView *alert() const { return qobject_cast<AlertView *>(window.overlays().current()); }
    // Clicks the button with this visible text. An alert must be up, since alert() is used without
    // a check. The search stops at the click, because that can take the alert and its buttons
    // away.
    void press(const QString &title)
    {
        for (QPushButton *button : alert()->findChildren<QPushButton *>()) {
            if (button->text() == title)
                return QTest::mouseClick(button, Qt::LeftButton);
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
    // Counted from the log and not from the server's requests, so the number does not depend on
    // the server being reached.
    static qsizetype lookupsMade() { return LogCapture::lines().filter(QStringLiteral("is checking")).size(); }
    // Opens the file anew, so it sees what was written out and not what coins or store hold in
    // memory.
    qint32 storedBalance() const
    {
        return SettingsStore(profile.file(SettingsStore::fileNameInProfile())).integerForKey(SettingsKeys::userMoney);
    }

    // The order matters. The store needs the profile's file, the balance needs the store, and the
    // notifications are subscribed before the constructor's body makes the prompt, so none is
    // missed. Destruction runs in reverse: the prompt goes first, while the store and balance it
    // was given still exist.
    LogCapture log;
    TempDesktop desktop;
    TempProfile profile;
    SettingsStore store{profile.file(SettingsStore::fileNameInProfile())};
    CoinBalance coins{store};
    LocalHttpServer server;
    ScreenWindow window{DeviceProfile::phone()};
    Notifications notifications;
    std::unique_ptr<Zolvane> zolvane;
};

TEST_F(ZolvaneTest, TheFirstLaunchCountsAUseAndLearnsTheStoreId)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    server.setReply({200, gameFound});
    launch();

    const std::optional<QDateTime> firstUsed = store.dateForKey(ZolvaneKeys::firstUsed);
    ASSERT_TRUE(firstUsed);
    // The prompt reads the clock itself here, so the time can only be bounded by the moments
    // before the launch and after it.
    EXPECT_TRUE(*firstUsed >= before && *firstUsed <= QDateTime::currentDateTimeUtc());
    EXPECT_EQ(store.integerForKey(ZolvaneKeys::useCount), 1);
    EXPECT_EQ(store.integerForKey(ZolvaneKeys::eventCount), 0);
    EXPECT_EQ(store.integerForKey(ZolvaneKeys::appStoreID), 987654321);
    // No id is stored yet, so the first lookup has to ask by bundle id.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/us/lookup?bundleId=com.quorrin.Quorrin")});
    // A first launch is announced as an update too, since no earlier version was stored to compare
    // with.
    EXPECT_EQ(notifications.names(), QStringList{ZolvaneNotifications::didDetectAppUpdate});
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Zolvane found the app on iTunes. The App Store ID is 987654321")));

    // The next run knows the id and asks by it; the same version is no update.
    zolvane = makeZolvane();
    launch();
    EXPECT_EQ(server.requests().value(1), QStringLiteral("/us/lookup?id=987654321"));
    EXPECT_EQ(store.integerForKey(ZolvaneKeys::useCount), 2);
    EXPECT_EQ(notifications.names().count(ZolvaneNotifications::didDetectAppUpdate), 1);
}

TEST_F(ZolvaneTest, OnlyTheFifthEventShowsTheAlert)
{
    server.setReply({200, gameFound});
    launch();
    logEvents(4);
    EXPECT_FALSE(alert());
    EXPECT_EQ(lookupsMade(), 1) << "the criteria are not checked before the fifth event";

    logEvents(1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(zolvane->eventCount(), 5u);
    // The request at index 0 was the launch's, by bundle id. The fifth event asks by the id
    // learned from that answer.
    EXPECT_EQ(server.requests().value(1), QStringLiteral("/us/lookup?id=987654321"));
    EXPECT_EQ(alert()->title(), QStringLiteral("Rate Quorrin"));
    // Built from the default text with its %@ placeholder filled in, so a new wording does not
    // break this test.
    EXPECT_EQ(alert()->message(), ZolvaneTexts::defaultMessage().replace(QStringLiteral("%@"), QStringLiteral("Quorrin")));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("Rate It Now"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("No, Thanks"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(2), QStringLiteral("Remind Me Later"));
    // The cancel button is the refusal, although the reminder is the last in the row.
    EXPECT_EQ(alert()->cancelButtonIndex(), 1);
    EXPECT_EQ(notifications.names().last(), ZolvaneNotifications::didPromptForRating);

    // Asking directly while the alert is up must not put a second one in the queue behind it.
    zolvane->promptForRating();
    EXPECT_EQ(window.overlays().waitingCount(), 0) << "one alert at a time";

    press(QStringLiteral("Remind Me Later"));
    logEvents(1);
    EXPECT_FALSE(alert());
    // The two are the launch's and the fifth event's. The reminder just asked for stops the sixth
    // before the store is asked.
    EXPECT_EQ(lookupsMade(), 2) << "the sixth event checks nothing";
}

// One answer to the alert, with what the desktop can open and what must be stored, posted, opened
// and logged afterwards.
struct ButtonCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QString button;
    QString handler; // the desktop's handler for the store's pages: "itms-apps", "https" or none
    qint32 balance;
    // A rating or a refusal stores the version under its key, a reminder stores a moment.
    QString keyWritten;
    QStringList notifications;
    QString opened; // the page the desktop was asked to open, if any
    QString refusal; // why no later prompt comes
};

class ZolvaneButtons : public ZolvaneTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(ZolvaneButtons, EachAnswerIsKeptAndNoLaterPromptComes)
{
    const ButtonCase &c = GetParam();
    // Has to come before the press, as the handler decides which page is opened, or that none is.
    if (!c.handler.isEmpty())
        desktop.registerHandler(c.handler, QStringLiteral("Store"));
    reachTheAlert();
    // Drops what the launch and the prompt posted, so that the list compared below holds the
    // answer's own notifications only.
    notifications.received.clear();

    press(c.button);

    // The failure puts up an alert of its own after the rating alert. It is closed here, or the
    // checks that none remains would find it.
    if (c.notifications.contains(ZolvaneNotifications::couldNotConnectToAppStore)) {
        ASSERT_TRUE(alert()) << "the player is told nothing could open the page";
        EXPECT_EQ(alert()->title(), QStringLiteral("Can't Open the Store"));
        // The address shown is the https one, which a browser can open, and not the itms-apps one,
        // which needs the store's application.
        EXPECT_TRUE(alert()->message().endsWith(webRatingsPage));
        press(QStringLiteral("OK"));
    }
    EXPECT_FALSE(alert());
    // The window and the prompt are asked separately: the prompt must also have let go of the
    // alert that left the window.
    EXPECT_FALSE(zolvane->visibleAlert());
    EXPECT_EQ(storedBalance(), c.balance);
    EXPECT_EQ(notifications.names(), c.notifications);
    // The coins are paid before the attempt is announced, so theirs is the first notification, and
    // its object is the prompt that paid them.
    if (c.notifications.contains(CoinBalance::updateNotification)) {
        EXPECT_EQ(notifications.received.first().object, zolvane.get());
    }
    const std::optional<SettingsStore::Value> written = store.valueForKey(c.keyWritten);
    ASSERT_TRUE(written);
    // A reminder holds a moment and not a version, so for it the presence of the key is enough.
    if (c.keyWritten != ZolvaneKeys::lastReminded) {
        EXPECT_EQ(std::get<QString>(*written), QStringLiteral("0.1.0"));
    }
    EXPECT_EQ(desktop.opened(c.opened.isEmpty() ? 0 : 1), c.opened.isEmpty() ? QStringList() : QStringList{c.opened});

    // Taken before two further events. An equal count afterwards shows that the answer was
    // remembered and refused the prompt without asking the store.
    const qsizetype lookups = lookupsMade();
    zolvane->logEvent(false);
    logEvents(1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(lookupsMade(), lookups);
    // Checks the reason as well, so that a prompt held back by the wrong rule does not pass.
    EXPECT_TRUE(LogCapture::contains(c.refusal));
}

// The lists are compared in order. A rating gives the coins, then the attempt, then whether the
// store opened, so moving the payment behind the opening would fail these rows.
INSTANTIATE_TEST_SUITE_P(
    Zolvane, ZolvaneButtons,
    ::testing::Values(
        ButtonCase{"rateItNow", QStringLiteral("Rate It Now"), QStringLiteral("itms-apps"), 100,
                   ZolvaneKeys::ratedVersionChecked,
                   {CoinBalance::updateNotification, ZolvaneNotifications::userDidAttemptToRateApp,
                    ZolvaneNotifications::didOpenAppStore},
                   ratingsPage, QStringLiteral("already rated this version")},
        // A desktop without the store's application opens its page in the browser.
        ButtonCase{"rateItNowInTheBrowser", QStringLiteral("Rate It Now"), QStringLiteral("https"), 100,
                   ZolvaneKeys::ratedVersionChecked,
                   {CoinBalance::updateNotification, ZolvaneNotifications::userDidAttemptToRateApp,
                    ZolvaneNotifications::didOpenAppStore},
                   webRatingsPage, QStringLiteral("already rated this version")},
        // The coins are paid for choosing to rate, whether or not the store opens.
        ButtonCase{"rateItNowWithNothingToOpenIt", QStringLiteral("Rate It Now"), QString(), 100,
                   ZolvaneKeys::ratedVersionChecked,
                   {CoinBalance::updateNotification, ZolvaneNotifications::userDidAttemptToRateApp,
                    ZolvaneNotifications::couldNotConnectToAppStore},
                   QString(), QStringLiteral("already rated this version")},
        ButtonCase{"noThanks", QStringLiteral("No, Thanks"), QStringLiteral("itms-apps"), 80,
                   ZolvaneKeys::declinedVersion, {ZolvaneNotifications::userDidDeclineToRateApp}, QString(),
                   QStringLiteral("declined to rate the app")},
        ButtonCase{"remindMeLater", QStringLiteral("Remind Me Later"), QStringLiteral("itms-apps"), 80,
                   ZolvaneKeys::lastReminded, {ZolvaneNotifications::userDidRequestReminderToRateApp}, QString(),
                   QStringLiteral("reminded less than 4 days ago")}),
    [](const ::testing::TestParamInfo<ButtonCase> &info) { return info.param.name; });

// A lookup that goes wrong at the fifth event, and the error it has to be reported as.
struct FailureCase
{
    const char *name;
    LocalHttpServer::Reply reply; // to the fifth event's lookup
    // Closes the server after the launch, so that the next lookup finds nothing listening and the
    // reply goes unused.
    bool serverGone;
    QString domain;
    int code;
    // Compared with startsWith(), so a row can leave out wording that it does not fix.
    QString description; // its beginning
};

class ZolvaneLookupFailures : public ZolvaneTest, public ::testing::WithParamInterface<FailureCase>
{
};

// The lookup of the fifth event fails: no alert, the reason in the log and
// in the notification, nothing lost, and no retry at the sixth.
TEST_P(ZolvaneLookupFailures, ShowNothingLoseNothingAndAreNotRetried)
{
    const FailureCase &c = GetParam();
    // The first reply is for the launch, which must succeed so that the id is known. Events one to
    // four ask nothing, so the second reply meets the fifth.
    server.setReplies({{200, gameFound}, c.reply});
    launch();
    if (c.serverGone)
        server.close();

    logEvents(5);

    EXPECT_FALSE(alert());
    EXPECT_EQ(notifications.names().count(ZolvaneNotifications::couldNotConnectToAppStore), 1);
    const ZolvaneError error = notifications.error();
    EXPECT_EQ(error.errorDomain, c.domain);
    EXPECT_EQ(error.code, c.code);
    EXPECT_TRUE(error.description.startsWith(c.description)) << error.description.toStdString();
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Zolvane rating process failed because: ") + error.description));

    const SettingsStore next(profile.file(SettingsStore::fileNameInProfile()));
    // The fifth event stays counted although its lookup failed, and the id from the launch is
    // kept.
    EXPECT_EQ(next.integerForKey(ZolvaneKeys::eventCount), 5);
    EXPECT_EQ(next.integerForKey(ZolvaneKeys::useCount), 1);
    EXPECT_EQ(next.integerForKey(ZolvaneKeys::appStoreID), 987654321);
    EXPECT_EQ(next.integerForKey(SettingsKeys::userMoney), 80);

    const qsizetype lookups = lookupsMade();
    logEvents(1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(lookupsMade(), lookups);
}

// The domain tells how far the lookup got. Without a usable answer it is requestDomain, with the
// HttpGet failure as code; a bad status is httpDomain, with the status as code; unreadable text is
// jsonDomain, with the parser's code; a readable answer with the wrong record or none is domain,
// with 1 or 2. The 404 row has a body that is no JSON, yet it must be reported by its status. The
// size limit of 1048576 bytes is 1024 times 1024.
INSTANTIATE_TEST_SUITE_P(
    Zolvane, ZolvaneLookupFailures,
    ::testing::Values(
        FailureCase{"nothingListening", {}, true, ZolvaneError::requestDomain, int(HttpGet::Failure::Network), {}},
        FailureCase{"connectionDropped", {0, {}, Behaviour::CloseConnection}, false, ZolvaneError::requestDomain,
                    int(HttpGet::Failure::Network), {}},
        FailureCase{"notFound", {404, "<html>gone</html>"}, false, ZolvaneError::httpDomain, 404,
                    QStringLiteral("The server returned a 404 error")},
        FailureCase{"serverError", {500, {}}, false, ZolvaneError::httpDomain, 500,
                    QStringLiteral("The server returned a 500 error")},
        FailureCase{"garbageJson", {200, "<html>results</html>"}, false, ZolvaneError::jsonDomain,
                    int(QJsonParseError::IllegalValue), QStringLiteral("The store's answer is not JSON")},
        FailureCase{"hugeBody", {200, {}, Behaviour::EndlessBody}, false, ZolvaneError::requestDomain,
                    int(HttpGet::Failure::TooLarge), QStringLiteral("The answer was larger than 1048576 bytes")},
        FailureCase{"anotherBundleId", {200, record(QStringLiteral("com.other.Game"))}, false, ZolvaneError::domain, 1,
                    QStringLiteral("Application bundle ID does not match expected value of com.other.Game")},
        FailureCase{"recordGone", {200, noRecord}, false, ZolvaneError::domain, 2,
                    QStringLiteral("The application could not be found on the App Store.")}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// The lookups of the launches wait for nobody, and a game the store does not
// know is no error: nothing is posted and nothing shown.
TEST_F(ZolvaneTest, LookupsNobodyWaitsForFailSilently)
{
    // The launch gets the 500 and learns no id, so the fifth event still asks for an unknown game
    // and an empty result only means it is not listed. Once an id is stored, the same answer is an
    // error with code 2, as in the recordGone row.
    server.setReplies({{500, {}}, {200, noRecord}});
    launch();
    logEvents(5);

    EXPECT_EQ(lookupsMade(), 2);
    EXPECT_FALSE(alert());
    EXPECT_FALSE(notifications.names().contains(ZolvaneNotifications::couldNotConnectToAppStore));
    EXPECT_FALSE(LogCapture::contains(QStringLiteral("rating process failed")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Zolvane could not find your app on iTunes.")));
}

// The title and settings screens' rate action: the id is looked up first
// when unknown, and the page opens without coins or a rating recorded.
TEST_F(ZolvaneTest, TheRateActionOpensTheRatingsPageAfterALookup)
{
    desktop.registerHandler(QStringLiteral("itms-apps"), QStringLiteral("Store"));
    server.setReply({200, gameFound});

    // There was no launch before this, so no id is stored and the action has to ask for it first.
    zolvane->openRatingsPageInAppStore();
    waitForLookup();
    EXPECT_EQ(desktop.opened(1), QStringList{ratingsPage});
    EXPECT_EQ(notifications.names(), QStringList{ZolvaneNotifications::didOpenAppStore});

    // Nothing is waited for this time: with the id stored, the page is opened without a lookup,
    // which leaves two pages and one request.
    zolvane->openRatingsPageInAppStore();
    EXPECT_EQ(desktop.opened(2).size(), 2);
    EXPECT_EQ(server.requests().size(), 1) << "a known id needs no lookup";
    EXPECT_EQ(storedBalance(), 80);
    // Rate It Now writes this key and is refused further prompts by it; the rate action must leave
    // it absent.
    EXPECT_FALSE(store.valueForKey(ZolvaneKeys::ratedVersionChecked));
}

// The rate action whose lookup fails tells the player, as the prompt's own
// lookups never do.
TEST_F(ZolvaneTest, TheRateActionWhoseLookupFailsSaysSo)
{
    // With a handler present, the failure can only come from the lookup and not from a page that
    // nothing opens.
    desktop.registerHandler(QStringLiteral("itms-apps"), QStringLiteral("Store"));
    server.setReply({500, {}});

    zolvane->openRatingsPageInAppStore();

    // Waits for the alert itself and not for the end of the lookup, so it does not matter which of
    // them comes first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return alert() != nullptr; }, 5000));
    EXPECT_EQ(alert()->title(), QStringLiteral("Can't Open the Store"));
    EXPECT_EQ(notifications.names(), QStringList{ZolvaneNotifications::couldNotConnectToAppStore});
    EXPECT_TRUE(desktop.opened(0).isEmpty());
}

TEST_F(ZolvaneTest, ARatingsPageNothingOpensIsReported)
{
    // With an id stored and no handler registered, the call needs no lookup and fails while
    // opening the page, so the checks can follow at once.
    store.setInteger(ZolvaneKeys::appStoreID, 987654321);
    zolvane->openRatingsPageInAppStore();

    // The error names the itms-apps page, even though the https page finds nothing to open it
    // either.
    const QString message = QStringLiteral("Zolvane was unable to open the specified ratings URL: ") + ratingsPage;
    EXPECT_EQ(notifications.names(), QStringList{ZolvaneNotifications::couldNotConnectToAppStore});
    EXPECT_EQ(notifications.error(), (ZolvaneError{ZolvaneError::domain, 4, message}));
    EXPECT_TRUE(LogCapture::contains(message));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), QStringLiteral("Can't Open the Store"));
}

// Quitting while the store keeps the lookup waiting: the prompt goes at once
// and the server sees its client leave.
TEST_F(ZolvaneTest, QuittingDuringAnUnansweredLookupWaitsForNothing)
{
    server.setReply({0, {}, Behaviour::NeverAnswer});
    zolvane->applicationLaunched();
    // The request must have arrived before the prompt is destroyed, or the server would have no
    // client to see leaving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    ASSERT_TRUE(zolvane->isLookupRunning());

    // The server never answers, so the lookup cannot end by itself: the client leaves only because
    // destroying the prompt drops the connection.
    zolvane.reset();

    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
    // The use is counted at the launch itself and does not wait for the store's answer.
    EXPECT_EQ(store.integerForKey(ZolvaneKeys::useCount), 1);
}

} // namespace
