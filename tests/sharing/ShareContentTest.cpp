#include "LogCapture.h"
#include "ShareContent.h"
#include "SharingHarness.h"

namespace {

struct StoredLink
{
    const char *name;
    std::optional<QString> stored;
    QString shared;
    bool logged;
};

void PrintTo(const StoredLink &link, std::ostream *out)
{
    *out << link.name;
}

class ShareLink : public ::testing::TestWithParam<StoredLink>
{
};

// The link comes from the store when it is a web address there; anything
// else shares the store page, with a log line.
TEST_P(ShareLink, ComesFromTheStoreWhenItIsAWebAddress)
{
    TempProfile profile;
    SettingsStore store(profile.file(QStringLiteral("settings.sqlite")));
    if (GetParam().stored)
        store.setString(QStringLiteral("shareLinkURLKey"), *GetParam().stored);
    LogCapture log;
    EXPECT_EQ(ShareContent::link(store), QUrl(GetParam().shared));
    EXPECT_EQ(LogCapture::contains(QStringLiteral("shareLinkURLKey")), GetParam().logged);
}

const QString storePage = QStringLiteral("https://apps.apple.com/us/search?term=Quorrin");

INSTANTIATE_TEST_SUITE_P(
    Links, ShareLink,
    ::testing::Values(StoredLink{"Absent", std::nullopt, storePage, false},
                      StoredLink{"Short", QStringLiteral("https://qrn.example/app"), QStringLiteral("https://qrn.example/app"), false},
                      StoredLink{"Script", QStringLiteral("javascript:alert(1)"), storePage, true},
                      StoredLink{"LocalFile", QStringLiteral("file:///etc/passwd"), storePage, true},
                      StoredLink{"NotALink", QStringLiteral("tell your friends"), storePage, true},
                      StoredLink{"Empty", QString(), storePage, true}),
    [](const auto &info) { return info.param.name; });

// Both shares carry a link the player's store names.
TEST(ShareContent, TheSheetCarriesTheStoredLink)
{
    SharingHarness share;
    share.store.setString(QStringLiteral("shareLinkURLKey"), QStringLiteral("https://qrn.example/app"));
    EXPECT_EQ(ShareContent::composeSheet(SocialService::Twitter, share.store, share.bundle)->url(),
              QUrl(QStringLiteral("https://qrn.example/app")));
}

} // namespace
