/*
 * Drives the paid share from the choice of service to the closing alert and checks what each
 * ending does to the coins. A test opens the choice or goes straight to a sheet with shareTo, taps
 * buttons by title through SharingHarness, and then compares the alert, the balance (80 at the
 * start), the refresh count and the page given to the browser. The two ServiceCase constants hold
 * what differs between the services, so the same steps run for both.
 */
#include "LogCapture.h"
#include "ShareContent.h"
#include "SharingHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString postText = QStringLiteral("Check out this Quorrin app! Get it now in the App Store!");
// Must equal the link SharingHarness gives its ShareContent, since the sheet's URL and the opened
// page are both compared with it.
const QString storeLink = QStringLiteral("https://apps.apple.com/us/search?term=Quorrin");

struct ServiceCase
{
    SocialService service;
    QString button;
    QString notWorking;
    QString notSent;
    // Names the query item that carries the post's text: "quote" for Facebook, "text" for Twitter.
    // linkKey does the same for the link, with "u" and "url".
    QString textKey; // of the service's share page
    QString linkKey;
};

void PrintTo(const ServiceCase &service, std::ostream *out)
{
    *out << service.button.toStdString();
}

const ServiceCase facebook{SocialService::Facebook, QStringLiteral("Facebook"),
                           QStringLiteral("Facebook isn't working. Make sure you've signed in to Facebook through the Settings app!"),
                           QStringLiteral("Sorry, the post did not go through."), QStringLiteral("quote"), QStringLiteral("u")};
const ServiceCase twitter{SocialService::Twitter, QStringLiteral("Twitter"),
                          QStringLiteral("Tweets aren't working. Make sure you've signed in to Twitter through the Twitter app!"),
                          QStringLiteral("Sorry, the tweet did not go through."), QStringLiteral("text"), QStringLiteral("url")};

// Requires the current overlay to be an AlertView with exactly one button. The ASSERT keeps a null
// alert from being dereferenced, but it leaves only this helper; the calling test carries on after
// the failure.
void expectAlert(const SharingHarness &share, const QString &title, const QString &message, const QString &button)
{
    AlertView *alert = share.current<AlertView>();
    ASSERT_TRUE(alert) << "no alert shows";
    EXPECT_EQ(alert->title(), title);
    EXPECT_EQ(alert->message(), message);
    EXPECT_EQ(buttonTitles(alert), QStringList{button});
}

TEST(RewardedShare, TheServiceChoiceOffersFacebookThenTwitter)
{
    SharingHarness share;
    ActionSheet *choice = share.host->share->showServiceChoice();
    ASSERT_EQ(share.current<ActionSheet>(), choice);
    EXPECT_EQ(choice->title(), QStringLiteral("Share us for 20 coins!"));
    EXPECT_EQ(choice->destructiveButtonIndex(), ActionSheet::noButton);
    EXPECT_EQ(buttonTitles(choice),
              (QStringList{QStringLiteral("Facebook"), QStringLiteral("Twitter"), QStringLiteral("Cancel")}));
    // Cancel comes third in the list above, hence index 2.
    EXPECT_EQ(choice->cancelButtonIndex(), 2);
}

// Every completed post pays 20 and refreshes the host's balance at once; the
// browser is given the service's share page with the post's text and link.
TEST(RewardedShare, EveryCompletedPostPaysTwenty)
{
    SharingHarness share;
    share.registerBrowser();
    // Both rounds share one harness, so the results add up: 100 coins and one refresh after
    // Facebook, 120 and two after Twitter.
    int round = 0;
    for (const ServiceCase &service : {facebook, twitter}) {
        ++round;
        share.host->share->showServiceChoice();
        share.tap(service.button);
        auto *sheet = share.current<ComposeViewController>();
        ASSERT_TRUE(sheet) << "no share sheet for " << service.button.toStdString();
        EXPECT_EQ(sheet->serviceType(), service.service);
        EXPECT_EQ(sheet->text(), postText);
        EXPECT_EQ(sheet->url(), QUrl(storeLink));
        EXPECT_FALSE(sheet->findChild<QLabel *>(QStringLiteral("composePicture"))->pixmap().isNull()) << "the icon";

        share.tap(QStringLiteral("Post"));

        expectAlert(share, QStringLiteral("Bonus Coins!"), QStringLiteral("\r Thanks for sharing! You got 20 coins."),
                    QStringLiteral("Awesome!"));
        EXPECT_EQ(share.balance(), 80 + 20 * round);
        EXPECT_EQ(share.refreshes, round);
        // lastPageOpened gives an empty query unless exactly this many pages were opened, so a
        // missing or an extra page fails the two comparisons below. Full decoding turns the
        // percent-encoded values back into plain text that can be compared.
        const QUrlQuery page = share.lastPageOpened(round);
        EXPECT_EQ(page.queryItemValue(service.textKey, QUrl::FullyDecoded), postText);
        EXPECT_EQ(page.queryItemValue(service.linkKey, QUrl::FullyDecoded), storeLink);
        // Closing the alert leaves no overlay showing, so the next round's choice starts from an
        // empty screen.
        share.tap(QStringLiteral("Awesome!"));
        EXPECT_EQ(share.window.overlays().current(), nullptr);
    }
    EXPECT_EQ(share.balance(), 120) << "two posts pay 40";
}

TEST(RewardedShare, CancellingTheServiceChoiceOpensNoSheet)
{
    SharingHarness share;
    share.registerBrowser();
    share.host->share->showServiceChoice();
    share.tap(QStringLiteral("Cancel"));
    EXPECT_EQ(share.window.overlays().current(), nullptr);
    EXPECT_EQ(share.balance(), 80);
    EXPECT_EQ(share.refreshes, 0);
}

class RewardedShareTo : public ::testing::TestWithParam<ServiceCase>
{
};

TEST_P(RewardedShareTo, ACancelledPostPaysNothing)
{
    SharingHarness share;
    share.registerBrowser();
    // shareTo skips the choice of service, so the sheet is the first overlay and Cancel here is
    // the sheet's own button.
    share.host->share->shareTo(GetParam().service);
    share.tap(QStringLiteral("Cancel"));

    expectAlert(share, QStringLiteral("Cancelled"), GetParam().notSent, QStringLiteral("OK"));
    EXPECT_EQ(share.balance(), 80);
    EXPECT_EQ(share.refreshes, 0);
    EXPECT_TRUE(share.desktop.opened(0).isEmpty());
}

TEST_P(RewardedShareTo, WithoutABrowserTheServiceIsSaidNotToWork)
{
    SharingHarness share;
    share.host->share->showServiceChoice();
    share.tap(GetParam().button);

    expectAlert(share, QStringLiteral("Sorry"), GetParam().notWorking, QStringLiteral("OK"));
    // The current overlay alone would not reveal a sheet queued behind the alert, so the waiting
    // ones are counted too.
    EXPECT_EQ(share.window.overlays().waitingCount(), 0) << "no sheet waits behind the alert";
    EXPECT_EQ(share.balance(), 80);
}

// The browser is registered but will not start: the post never went out,
// so it must not pay.
TEST_P(RewardedShareTo, APostThatCannotGoOutPaysNothing)
{
    SharingHarness share;
    share.registerBrowser();
    // Removing the script beside the desktop's log leaves the browser registered, so the sheet
    // still opens and it is the posting that fails. In the test without a browser, the alert comes
    // in place of the sheet.
    QFile::remove(QFileInfo(share.desktop.logPath()).dir().filePath(QStringLiteral("handler.sh")));
    LogCapture log;
    share.host->share->shareTo(GetParam().service);
    share.tap(QStringLiteral("Post"));

    expectAlert(share, QStringLiteral("Cancelled"), GetParam().notSent, QStringLiteral("OK"));
    EXPECT_EQ(share.balance(), 80);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("did not go out")));
}

// The button titles become the test name suffixes, which GoogleTest requires to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Services, RewardedShareTo, ::testing::Values(facebook, twitter),
                         [](const auto &info) { return info.param.button.toStdString(); });

// The sheet belongs to the window and may outlive the screen that offered
// the share; posting then pays nobody and shows nothing.
TEST(RewardedShare, APostAfterItsScreenIsGonePaysNothing)
{
    SharingHarness share;
    share.registerBrowser();
    share.host->share->shareTo(SocialService::Twitter);
    // Replaces the ShareHost that owns the RewardedShare. No event loop runs here, so the next
    // line carries out pending deleteLater calls by hand before the tap. share.host still holds
    // the old screen's address and must not be used from here on.
    share.window.setRootViewController(std::make_unique<Screen>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    share.tap(QStringLiteral("Post"));

    EXPECT_EQ(share.window.overlays().current(), nullptr);
    EXPECT_EQ(share.balance(), 80);
    EXPECT_EQ(share.refreshes, 0);
}

} // namespace
