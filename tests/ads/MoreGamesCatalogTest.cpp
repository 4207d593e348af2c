#include "MoreGamesCatalog.h"

#include "Bundle.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString writeList(const TempProfile &profile, const QByteArray &contents)
{
    const QString path = profile.file(QStringLiteral("more-games.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    return path;
}

TEST(MoreGamesCatalogTest, TheShippedListHasGamesWithWebLinks)
{
    const QList<MoreGame> games = MoreGamesCatalog::read(
        Bundle::shipped().pathForResource(QStringLiteral("more-games"), QStringLiteral("json")));
    ASSERT_FALSE(games.isEmpty());
    for (const MoreGame &game : games) {
        EXPECT_FALSE(game.name.isEmpty());
        EXPECT_FALSE(game.pitch.isEmpty());
        EXPECT_EQ(game.link.scheme(), QStringLiteral("https"));
    }
}

TEST(MoreGamesCatalogTest, OnlyNamedGamesWithWebLinksAreKept)
{
    TempProfile profile;
    const QString path = writeList(profile, R"json({"games": [
        {"name": "Tales", "pitch": "Short ones.", "link": "https://example.org/tales"},
        {"name": "Plain", "link": "http://example.org/plain"},
        {"name": "Script", "pitch": "x", "link": "javascript:alert(1)"},
        {"name": "Files", "pitch": "x", "link": "file:///etc/passwd"},
        {"name": "Shell", "pitch": "x", "link": "https://exa mple.org/$(rm -rf ~)"},
        {"pitch": "No name", "link": "https://example.org/none"},
        "not an object",
        {"name": 7, "link": "https://example.org/number"}
    ]})json");
    LogCapture log;
    const QList<MoreGame> games = MoreGamesCatalog::read(path);
    const QList<MoreGame> expected = {
        {QStringLiteral("Tales"), QStringLiteral("Short ones."), QUrl(QStringLiteral("https://example.org/tales"))},
        {QStringLiteral("Plain"), QString(), QUrl(QStringLiteral("http://example.org/plain"))},
    };
    EXPECT_EQ(games, expected);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("was left out")));
}

TEST(MoreGamesCatalogTest, AMissingOrDamagedListGivesNoGamesAndALogLine)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"not JSON", "{\"games\": [ {\"name\": "},
        {"no games array", R"({"games": {"name": "Tales"}})"},
        {"an array at the top", R"([{"name": "Tales", "link": "https://example.org/tales"}])"},
        {"empty", ""},
        {"too large", QByteArray(300 * 1024, ' ') + "{}"},
    };
    for (const auto &[name, contents] : files) {
        SCOPED_TRACE(name);
        TempProfile profile;
        LogCapture log;
        EXPECT_TRUE(MoreGamesCatalog::read(writeList(profile, contents)).isEmpty());
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("list of more games")));
    }
    TempProfile profile;
    LogCapture log;
    EXPECT_TRUE(MoreGamesCatalog::read(profile.file(QStringLiteral("absent.json"))).isEmpty());
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("could not be read")));
}

} // namespace
