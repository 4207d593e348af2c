#include "MoreGamesService.h"

#include "Bundle.h"
#include "DeviceProfile.h"
#include "LogCapture.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "TempDesktop.h"
#include "TempProfile.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString secret = QStringLiteral("fedcba9876543210fedcba9876543210");
const QString placement = QStringLiteral("more_stories");

class MoreGamesServiceTest : public ::testing::Test {
protected:
    MoreGamesServiceTest() { window.show(); }

    QString writeList(const QByteArray &contents) const
    {
        const QString path = profile.file(QStringLiteral("more-games.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return path;
    }
    QWidget *page() const { return window.overlays().current(); }
    QStringList pageTexts() const
    {
        QStringList texts;
        for (QLabel *label : page()->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }

    TempProfile profile;
    ScreenWindow window{DeviceProfile::phone()};
};

TEST_F(MoreGamesServiceTest, AppOpenReportsAreCountedAndLoggedWithoutCredentials)
{
    MoreGamesService service(token, secret, QString());
    LogCapture log;
    service.sendAppOpen();
    service.sendAppOpen();
    EXPECT_EQ(service.appOpenCount(), 2);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("App-open report 2 sent")));
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(token));
        EXPECT_FALSE(line.contains(secret));
    }
}

TEST_F(MoreGamesServiceTest, ThePageListsTheGamesAndOpensAWebLinkInTheBrowser)
{
    TempDesktop desktop;
    desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
    MoreGamesService service(token, secret, writeList(R"({"games": [
        {"name": "Tales", "pitch": "Short ones.", "link": "https://example.org/tales"},
        {"name": "Myths", "pitch": "Old ones.", "link": "https://example.org/myths"}]})"));

    service.showContent(placement);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(service.contentRequestCount(placement), 1);
    for (const char *text : {"Tales", "Short ones.", "Myths", "Old ones."})
        EXPECT_TRUE(pageTexts().contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(buttonTitles(page()),
        QStringList({QStringLiteral("Get It"), QStringLiteral("Get It"), QStringLiteral("Close")}));

    QList<QPushButton *> gets;
    for (QPushButton *button : page()->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Get It"))
            gets << button;
    std::sort(gets.begin(), gets.end(), [this](QPushButton *a, QPushButton *b) {
        return a->mapTo(page(), QPoint()).y() < b->mapTo(page(), QPoint()).y();
    });
    QTest::mouseClick(gets[1], Qt::LeftButton);
    EXPECT_EQ(desktop.opened(1), QStringList({QStringLiteral("https://example.org/myths")}));
    EXPECT_NE(page(), nullptr) << "the page stays for the other games";
}

TEST_F(MoreGamesServiceTest, ThePageClosesItself)
{
    const std::pair<const char *, std::function<void(QWidget *)>> ways[] = {
        {"Close",
            [](QWidget *shown) { QTest::mouseClick(buttonTitled(shown, QStringLiteral("Close")), Qt::LeftButton); }},
        {"Escape", [](QWidget *shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
    };
    MoreGamesService service(
        token, secret, Bundle::shipped().pathForResource(QStringLiteral("more-games"), QStringLiteral("json")));
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        service.showContent(placement);
        ASSERT_NE(page(), nullptr);
        close(page());
        EXPECT_EQ(page(), nullptr);
    }
    EXPECT_EQ(service.contentRequestCount(placement), 2);
}

TEST_F(MoreGamesServiceTest, ADamagedListShowsAPageWithNothingToShow)
{
    const QString paths[] = {writeList("{ not json"), profile.file(QStringLiteral("absent.json"))};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        MoreGamesService service(token, secret, path);
        LogCapture log;
        service.showContent(placement);
        ASSERT_NE(page(), nullptr);
        EXPECT_TRUE(pageTexts().contains(
            QStringLiteral("There are no other games to show right now. Please try again later.")));
        EXPECT_EQ(buttonTitles(page()), QStringList({QStringLiteral("Close")}));
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("list of more games")));
        QTest::keyClick(page(), Qt::Key_Escape);
    }
}

} // namespace
