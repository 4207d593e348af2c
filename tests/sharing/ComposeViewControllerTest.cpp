/*
 * Checks the page address built for each service and the sheet in which the player writes a post.
 * A sheet is made, given its text, link and picture, and then handed over to present(), which
 * returns a pointer to the sheet now shown; after that the caller can no longer change its text,
 * but the player can. Posting opens the service's page on the test desktop with the edited text,
 * cancelling opens nothing, and either way the completion handler is told the result once.
 */
#include "ShareContent.h"
#include "SharingHarness.h"

#include <QImage>
#include <QPlainTextEdit>

namespace {

// A service's page and the names of its two query values, which differ: Facebook reads quote and
// u, Twitter text and url.
struct SharePage
{
    SocialService service;
    QString page; // without its query
    QString textKey;
    QString linkKey;
};

// GoogleTest finds this by the parameter's type and uses it in failure messages, which would
// otherwise show the struct as raw bytes.
void PrintTo(const SharePage &page, std::ostream *out)
{
    *out << page.page.toStdString();
}

class SharePageOf : public ::testing::TestWithParam<SharePage>
{
};

// Every character of the text and link reaches the service as it is: a "+"
// is not read as a space, nor a "&" or "#" as the end of a value.
TEST_P(SharePageOf, CarriesTheTextAndLinkAsTheyAre)
{
    const QString text = QStringLiteral("C++ & friends: 100% #fun = yes?\nüber");
    // The link has a query of its own. Left bare, its "&" would end the value early and add a
    // third item, which the count of two below rules out.
    const QUrl link(QStringLiteral("https://example.org/app?id=1&ref=a+b"));
    const QUrl page = sharePageURL(GetParam().service, text, link);

    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery).toString(), GetParam().page);
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue(GetParam().textKey, QUrl::FullyDecoded), text);
    EXPECT_EQ(query.queryItemValue(GetParam().linkKey, QUrl::FullyDecoded), link.toString());
    EXPECT_EQ(query.queryItems().size(), 2);
    // QUrlQuery leaves a "+" as it is, so the comparisons above would pass even with a bare one.
    // Many web servers read it as a space, so it must be sent escaped.
    EXPECT_FALSE(page.toString(QUrl::FullyEncoded).contains(u'+'));
}

INSTANTIATE_TEST_SUITE_P(
    Services, SharePageOf,
    ::testing::Values(SharePage{SocialService::Facebook, QStringLiteral("https://www.facebook.com/sharer/sharer.php"),
                                QStringLiteral("quote"), QStringLiteral("u")},
                      SharePage{SocialService::Twitter, QStringLiteral("https://twitter.com/intent/tweet"),
                                QStringLiteral("text"), QStringLiteral("url")}),
    [](const auto &info) { return serviceName(info.param.service).toStdString(); });

TEST(ComposeViewController, IsAvailableWhenTheDesktopHasABrowser)
{
    SharingHarness share;
    // Asked before and after the browser is registered, so the first answer must not be
    // remembered.
    EXPECT_FALSE(ComposeViewController::isAvailableForServiceType(SocialService::Facebook));
    share.registerBrowser();
    EXPECT_TRUE(ComposeViewController::isAvailableForServiceType(SocialService::Facebook));
    EXPECT_TRUE(ComposeViewController::isAvailableForServiceType(SocialService::Twitter));
}

// What the sheet takes: one web link, one picture, and nothing once shown.
TEST(ComposeViewController, AnswersWhetherItTookWhatItWasGiven)
{
    SharingHarness share;
    QImage picture(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::white);
    auto sheet = std::make_unique<ComposeViewController>(SocialService::Twitter);
    // A refused address must not take the place of the one link, or the https link after these
    // would be refused too.
    EXPECT_FALSE(sheet->addURL(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(sheet->addURL(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_TRUE(sheet->addURL(QUrl(QStringLiteral("https://example.org/one"))));
    EXPECT_FALSE(sheet->addURL(QUrl(QStringLiteral("https://example.org/two"))));
    // The same holds for pictures: the null one is refused and leaves room for the real one, and
    // only then is the place taken.
    EXPECT_FALSE(sheet->addImage(QImage()));
    EXPECT_TRUE(sheet->addImage(picture));
    EXPECT_FALSE(sheet->addImage(picture));
    EXPECT_TRUE(sheet->setInitialText(QStringLiteral("first")));
    EXPECT_TRUE(sheet->setInitialText(QStringLiteral("second")));

    // The sheet is given away here, so everything after this goes through the returned pointer.
    ComposeViewController *shown = ComposeViewController::present(std::move(sheet), *share.host, false);

    EXPECT_FALSE(shown->setInitialText(QStringLiteral("third")));
    // The refused text must also have left the earlier one unchanged.
    EXPECT_EQ(shown->text(), QStringLiteral("second"));
    EXPECT_EQ(shown->url(), QUrl(QStringLiteral("https://example.org/one")));
}

// The player's edits go with the post.
TEST(ComposeViewController, PostsTheTextAsThePlayerLeftIt)
{
    SharingHarness share;
    share.registerBrowser();
    auto sheet = std::make_unique<ComposeViewController>(SocialService::Twitter);
    sheet->setInitialText(QStringLiteral("Stuck on a story"));
    // A list and not a single value, so that a result reported twice would fail.
    QList<ComposeViewController::Result> results;
    sheet->setCompletionHandler([&results](ComposeViewController::Result result) { results.append(result); });
    ComposeViewController *shown = ComposeViewController::present(std::move(sheet), *share.host, true);
    auto *text = shown->findChild<QPlainTextEdit *>(QStringLiteral("composeText"));
    // The keys below are sent straight to the text field, so only this check shows that the
    // player's typing would land there too.
    EXPECT_EQ(share.window.focusWidget(), text) << "typing goes into the post";

    // Typing happens at the cursor, so it is moved behind the initial text first, wherever the
    // sheet had placed it.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" again"));
    share.tap(QStringLiteral("Post"));

    EXPECT_EQ(results, QList{ComposeViewController::Result::Done});
    EXPECT_EQ(share.lastPageOpened(1).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Stuck on a story again"));
    EXPECT_TRUE(share.lastPageOpened(1).queryItemValue(QStringLiteral("url")).isEmpty()) << "no link was added";
}

// Escape cancels, even from the text; a click beside the sheet does not, as
// it would throw the player's typing away.
TEST(ComposeViewController, EscapeCancelsButAClickBesideItDoesNot)
{
    SharingHarness share;
    share.registerBrowser();
    auto sheet = std::make_unique<ComposeViewController>(SocialService::Facebook);
    QList<ComposeViewController::Result> results;
    sheet->setCompletionHandler([&results](ComposeViewController::Result result) { results.append(result); });
    ComposeViewController *shown = ComposeViewController::present(std::move(sheet), *share.host, true);

    // The sheet is larger than the card it shows, and this point near its corner is meant to miss
    // the card.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(share.window.overlays().current(), shown);
    // Sent to the text field, which handles keys itself, to show that Escape still reaches the
    // sheet from there.
    QTest::keyClick(shown->findChild<QPlainTextEdit *>(QStringLiteral("composeText")), Qt::Key_Escape);

    EXPECT_EQ(results, QList{ComposeViewController::Result::Cancelled});
    EXPECT_EQ(share.window.overlays().current(), nullptr);
    EXPECT_TRUE(share.desktop.opened(0).isEmpty());
}

// True stands for the pad and false for the phone.
class ComposeLayout : public ::testing::TestWithParam<bool>
{
};

TEST_P(ComposeLayout, FitsEitherDevice)
{
    SharingHarness share(GetParam() ? DeviceProfile::pad() : DeviceProfile::phone());
    ComposeViewController *shown = ComposeViewController::present(
        share.content.composeSheet(SocialService::Facebook), *share.host, false);
    const QRect card = shown->findChild<QWidget *>(QStringLiteral("sheetCard"))->geometry();
    // The card must already be at its resting place when present() returns, or the checks below
    // would measure it somewhere on the way.
    EXPECT_EQ(card, shown->restingCardGeometry());
    EXPECT_TRUE(share.window.rect().contains(card));
    // Goes through the buttons found in the sheet, so one added later is held to the same least
    // height.
    for (QPushButton *button : shown->findChildren<QPushButton *>())
        EXPECT_GE(button->height(), 44) << button->text().toStdString();
    auto *text = shown->findChild<QPlainTextEdit *>(QStringLiteral("composeText"));
    EXPECT_GE(text->width(), card.width() / 2) << "the text has room";
}

INSTANTIATE_TEST_SUITE_P(Devices, ComposeLayout, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Pad" : "Phone"; });

} // namespace
