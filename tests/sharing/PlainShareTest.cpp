/*
 * Runs one share through three endings (posted, cancelled, and posted with no browser registered)
 * and checks that the balance stays at 80 and no overlay is left behind. Each case builds a fresh
 * SharingHarness, presents the sheet, taps one button and then reads the outcome back from the
 * harness and the captured log.
 */
#include "LogCapture.h"
#include "PlainShare.h"
#include "SharingHarness.h"

namespace {

struct PlainCase
{
    const char *name;
    bool browser;
    QString button;
    int pagesOpened;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlainCase; without it a failure would print the case as raw bytes.
void PrintTo(const PlainCase &ending, std::ostream *out)
{
    *out << ending.name;
}

class PlainShareEnding : public ::testing::TestWithParam<PlainCase>
{
};

// The settings screen's share shows its sheet whether or not a post can go
// out, and however it ends it pays nothing and shows nothing more.
TEST_P(PlainShareEnding, NeverChangesTheBalance)
{
    SharingHarness share;
    if (GetParam().browser)
        share.registerBrowser();
    LogCapture log;
    ComposeViewController *sheet = PlainShare::present(SocialService::Facebook, share.content, *share.host);
    ASSERT_EQ(share.current<ComposeViewController>(), sheet);
    EXPECT_EQ(sheet->text(), QStringLiteral("Check out this Quorrin app! Get it now in the App Store!"));

    share.tap(GetParam().button);

    EXPECT_EQ(share.window.overlays().current(), nullptr) << "no alert";
    EXPECT_EQ(share.balance(), 80);
    EXPECT_EQ(share.refreshes, 0);
    EXPECT_EQ(share.desktop.opened(GetParam().pagesOpened).size(), GetParam().pagesOpened);
    // Cancelling with a browser must not log a failed post; only the case without a browser does.
    EXPECT_EQ(LogCapture::contains(QStringLiteral("did not go out")), GetParam().browser == false);
}

INSTANTIATE_TEST_SUITE_P(Endings, PlainShareEnding,
                         ::testing::Values(PlainCase{"Posted", true, QStringLiteral("Post"), 1},
                                           PlainCase{"Cancelled", true, QStringLiteral("Cancel"), 0},
                                           PlainCase{"PostedWithoutABrowser", false, QStringLiteral("Post"), 0}),
                         [](const auto &info) { return info.param.name; });

} // namespace
