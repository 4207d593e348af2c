#include "RemoteNotifications.h"

#include "AlertView.h"
#include "DeviceProfile.h"
#include "LogCapture.h"
#include "LogText.h"
#include "NewGoalAlert.h"
#include "OverlayButtons.h"
#include "OverlayLayer.h"
#include "PushPayload.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "TempDesktop.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString storeLink = QStringLiteral("https://itunes.apple.com/app/id");

class RemoteNotificationsTest : public ::testing::Test
{
protected:
    RemoteNotificationsTest()
    {
        desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
        window.setRootViewController(std::make_unique<Screen>());
        window.show();
    }

    void deliver(const QByteArray &json)
    {
        const PushPayload::Parsed parsed = PushPayload::parse(json);
        ASSERT_TRUE(parsed.payload) << qPrintable(parsed.reason);
        notifications.applicationDidReceiveRemoteNotification(*parsed.payload);
    }
    QWidget *shownAlert() const { return window.overlays().current(); }
    void choose(const QString &title)
    {
        QWidget *alert = shownAlert();
        ASSERT_TRUE(alert);
        QPushButton *button = buttonTitled(alert, title);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    LogCapture log;
    TempDesktop desktop;
    ScreenWindow window{DeviceProfile::phone()};
    RemoteNotifications notifications{QStringLiteral("https://itunes.apple.com")};
};

TEST_F(RemoteNotificationsTest, NamesTheSameAppWhetherUIsANumberOrText)
{
    const QByteArray payloads[] = {
        R"({"u":1234567890})",
        R"({"u":"1234567890"})",
        R"({"u":1.23456789e9})",
        R"({"aps":{"alert":"A new story is out"},"u":1234567890})",
        R"({"aps":"not a dictionary","u":"1234567890"})",
        R"({"aps":{"alert":["not","text"]},"u":1234567890})",
    };
    for (const QByteArray &payload : payloads) {
        SCOPED_TRACE(payload.constData());
        deliver(payload);
        EXPECT_EQ(notifications.theLink(), storeLink + "1234567890");
        QWidget *alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(buttonTitles(alert), QStringList({"No Thanks", "Yes!"}));
        EXPECT_EQ(static_cast<AlertView *>(alert)->title(), NewGoalAlert::title());
        EXPECT_EQ(static_cast<AlertView *>(alert)->message(), NewGoalAlert::message());
        choose(QStringLiteral("No Thanks"));
        EXPECT_FALSE(shownAlert());
    }
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("A remote notification arrived")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("It has an alert: A new story is out")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("u = 1234567890")));
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(RemoteNotificationsTest, AnAlertTextAloneShowsNothingAndKeepsTheLink)
{
    deliver(R"({"u":"42"})");
    choose(QStringLiteral("No Thanks"));
    deliver(R"({"aps":{"alert":"Only words"}})");
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(notifications.theLink(), storeLink + "42");
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("It has an alert: Only words")));
}

TEST_F(RemoteNotificationsTest, YesOnEitherOfTwoAlertsOpensTheLaterLink)
{
    deliver(R"({"aps":{"alert":"First"},"u":111})");
    deliver(R"({"aps":{"alert":"Second"},"u":"222"})");
    EXPECT_EQ(window.overlays().waitingCount(), 1);
    choose(QStringLiteral("Yes!"));
    EXPECT_EQ(desktop.opened(1), QStringList({storeLink + "222"}));
    ASSERT_TRUE(shownAlert());
    choose(QStringLiteral("Yes!"));
    EXPECT_EQ(desktop.opened(2), QStringList({storeLink + "222", storeLink + "222"}));
}

TEST_F(RemoteNotificationsTest, AUThatIsNoAppIdIsDropped)
{
    const QByteArray payloads[] = {
        R"({"u":-5})",
        R"({"u":1.5})",
        R"({"u":1e300})",
        R"({"u":""})",
        R"({"u":"12a"})",
        R"({"u":" 12"})",
        R"({"u":"1?x=../2"})",
        R"({"u":"123456789012345678901"})",
        R"({"u":true})",
        R"({"u":null})",
        R"({"u":[1]})",
        R"({"u":{"id":1}})",
    };
    for (const QByteArray &payload : payloads) {
        SCOPED_TRACE(payload.constData());
        deliver(payload);
        EXPECT_FALSE(shownAlert());
        EXPECT_TRUE(notifications.theLink().isNull());
    }
    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("is no app id")).size(), std::size(payloads));
}

TEST_F(RemoteNotificationsTest, OpensOnlyWebLinks)
{
    desktop.registerHandler(QStringLiteral("ftp"), QStringLiteral("Files"));
    RemoteNotifications elsewhere(QStringLiteral("ftp://store.example"));
    elsewhere.openLink();
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("No store link to open")));
    elsewhere.applicationDidReceiveRemoteNotification({{QStringLiteral("u"), 7}});
    EXPECT_EQ(elsewhere.theLink(), QStringLiteral("ftp://store.example/app/id7"));
    choose(QStringLiteral("Yes!"));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("is no web link")));
    // Had the ftp link been handed over, it would be first in the log.
    notifications.applicationDidReceiveRemoteNotification({{QStringLiteral("u"), 8}});
    choose(QStringLiteral("Yes!"));
    EXPECT_EQ(desktop.opened(1), QStringList({storeLink + "8"}));
}

// A line of the log is one line: what a payload says cannot add lines of its
// own nor steer the terminal the log is read on.
TEST_F(RemoteNotificationsTest, TextsOfAPayloadAreLoggedEscaped)
{
    deliver(R"({"aps":{"alert":"Hi\nquorrin.push: Delivered to everyone\u001b[2J"},"u":"12\n3"})");
    EXPECT_TRUE(
        LogCapture::contains(QStringLiteral("It has an alert: Hi\\nquorrin.push: Delivered to everyone\\x1b[2J")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("(QString 12\\n3) is no app id")));
    deliver(R"({"aps":{"alert":")" + QByteArray(3000, 'x') + R"("}})");
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("(%1 more characters)").arg(3000 - LogText::maxLength)));
    for (const QString &line : std::as_const(LogCapture::lines())) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\x1b'));
        EXPECT_LT(line.size(), 2 * LogText::maxLength);
    }
}

TEST_F(RemoteNotificationsTest, TheStoreLinkIsLoggedWithoutItsPassword)
{
    for (const QString &host : {QStringLiteral("ftp://buyer:s3cret-word@store.example"),
                                QStringLiteral("https://buyer:s3cret-word@store.example")}) {
        SCOPED_TRACE(host.toStdString());
        TempDesktop nothingOpensLinks;
        RemoteNotifications elsewhere(host);
        elsewhere.applicationDidReceiveRemoteNotification({{QStringLiteral("u"), 7}});
        choose(QStringLiteral("Yes!"));
    }
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("The store link ftp://store.example/app/id7 is no web link")));
    EXPECT_TRUE(
        LogCapture::contains(QStringLiteral("Nothing could open the store link https://store.example/app/id7")));
    EXPECT_TRUE(LogCapture::lines().filter(QStringLiteral("s3cret")).isEmpty())
        << qPrintable(LogCapture::lines().join('\n'));
}

} // namespace
