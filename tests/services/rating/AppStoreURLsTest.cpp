/*
 * Checks the addresses built for the ratings page and for the store's lookup service, and the
 * country code that goes into the latter. The system version is read from a SettingsStore in a
 * temporary profile, while the other inputs are passed in directly, so no request is made.
 */
#include "AppStoreURLs.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "SettingsStore.h"
#include "TempProfile.h"
#include "ZolvaneConfiguration.h"
#include "ZolvaneKeys.h"

#include <gtest/gtest.h>

namespace {

// Compared with the fully encoded form of the URL, so the plus sign must come out exactly as
// written here.
const QString reviews = QStringLiteral(
    "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=987654321");
const QString appPage = QStringLiteral("itms-apps://itunes.apple.com/app/id987654321");

class AppStoreURLsTest : public ::testing::Test
{
protected:
    TempProfile profile;
    // Declared after the profile because its initializer asks the profile for the path.
    SettingsStore store{profile.file(SettingsStore::fileNameInProfile())};
};

TEST_F(AppStoreURLsTest, TheRatingsPageDependsOnTheSystemVersion)
{
    // The app page is expected for 7.0 and 7.0.4 only; from 7.1 on it is the reviews page again,
    // as for 6.1.
    const QList<std::pair<QString, QString>> cases = {
        {QString(), reviews}, // 6.1 when the setting is absent
        {QStringLiteral("6.1"), reviews},
        {QStringLiteral("7.0"), appPage},
        {QStringLiteral("7.0.4"), appPage},
        {QStringLiteral("7.1"), reviews},
        {QStringLiteral("8.2"), reviews},
    };
    for (const auto &[version, url] : cases) {
        // The store is shared by all rows, so an absent setting has to be made by removing the
        // key.
        if (version.isEmpty())
            store.removeObjectForKey(ZolvaneKeys::systemVersion);
        else
            store.setString(ZolvaneKeys::systemVersion, version);
        EXPECT_EQ(AppStoreURLs::ratingsURL(QStringLiteral("itunes.apple.com"), AppStoreURLs::systemVersion(store), 987654321)
                      .toString(QUrl::FullyEncoded),
                  url)
            << version.toStdString();
    }
}

TEST_F(AppStoreURLsTest, TheStoreCountryComesFromTheTerritory)
{
    // Two letters pass through unchanged, and 150 maps to "eu". The other rows, whether empty,
    // three letters, mixed or 419, fall back to "us".
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("GB"), QStringLiteral("GB")}, {QStringLiteral("150"), QStringLiteral("eu")},
        {QStringLiteral("419"), QStringLiteral("us")}, {QString(), QStringLiteral("us")},
        {QStringLiteral("USA"), QStringLiteral("us")}, {QStringLiteral("1A"), QStringLiteral("us")},
    };
    for (const auto &[territory, country] : cases)
        EXPECT_EQ(ZolvaneConfiguration::appStoreCountryForTerritory(territory), country) << territory.toStdString();
}

TEST_F(AppStoreURLsTest, TheLookupAsksByStoreIdOnceKnownElseByBundleId)
{
    const QString host = QStringLiteral("127.0.0.1:5123");
    // An id of 0 means not known yet, which selects the bundle id.
    EXPECT_EQ(AppStoreURLs::lookupURL(host, QStringLiteral("eu"), 0, QStringLiteral("com.quorrin.Quorrin")).toString(),
              QStringLiteral("http://127.0.0.1:5123/eu/lookup?bundleId=com.quorrin.Quorrin"));
    // This id is above 4294967295, so it would be cut short if it passed through 32 bits.
    EXPECT_EQ(AppStoreURLs::lookupURL(host, QStringLiteral("eu"), 6443210987, QStringLiteral("com.quorrin.Quorrin"))
                  .toString(),
              QStringLiteral("http://127.0.0.1:5123/eu/lookup?id=6443210987"));
    // A bundle id stays one value, whatever it holds.
    EXPECT_EQ(AppStoreURLs::lookupURL(host, QStringLiteral("us"), 0, QStringLiteral("a&id=1#b")).query(QUrl::FullyEncoded),
              QStringLiteral("bundleId=a%26id%3D1%23b"));
}

TEST_F(AppStoreURLsTest, WithoutAHostTheStoreIsNotReached)
{
    // An empty host gives an empty URL even though an id is known.
    EXPECT_TRUE(AppStoreURLs::lookupURL({}, QStringLiteral("us"), 1, {}).isEmpty());
    EXPECT_TRUE(AppStoreURLs::ratingsURL({}, 6.1f, 1).isEmpty());
}

} // namespace
