/*
 * Builds compose sheets straight from ShareContent, with no window or coins involved, and checks
 * what they carry with a link and with an empty one.
 */
#include "ShareContent.h"
#include "SharingHarness.h"

namespace {

TEST(ShareContent, TheSheetCarriesTheTextTheLinkAndTheIcon)
{
    const ShareContent content(QUrl(QStringLiteral("https://qrn.example/app")), Bundle::shipped());
    const auto sheet = content.composeSheet(SocialService::Twitter);
    EXPECT_EQ(sheet->text(), ShareContent::initialText);
    EXPECT_EQ(sheet->url(), QUrl(QStringLiteral("https://qrn.example/app")));
    // The small image is only a probe: a refusal shows that the sheet's place for a picture is
    // taken.
    EXPECT_FALSE(sheet->addImage(QImage(8, 8, QImage::Format_RGB32))) << "it holds the icon already";
}

// A link the service settings turned down leaves the post without one.
TEST(ShareContent, WithoutALinkThePostGoesWithoutOne)
{
    const ShareContent content(QUrl(), Bundle::shipped());
    EXPECT_TRUE(content.composeSheet(SocialService::Facebook)->url().isEmpty());
}

} // namespace
