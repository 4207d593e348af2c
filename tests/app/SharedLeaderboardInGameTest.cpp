#include "FixtureGame.h"
#include "GameCenterIds.h"
#include "LeaderboardWaits.h"
#include "LogCapture.h"
#include "PlayerHands.h"
#include "RunningServer.h"
#include "ServiceSettings.h"

#include <QFile>
#include <QLabel>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// A game on its own profile whose services.ini names the shared server.
std::unique_ptr<Game> startGameOnServer(const TempProfile &profile, quint16 port)
{
    QFile services(profile.file(ServiceSettings::fileName()));
    EXPECT_TRUE(services.open(QIODevice::WriteOnly));
    services.write(QStringLiteral("[Leaderboard]\nserver=http://127.0.0.1:%1\n").arg(port).toUtf8());
    services.close();
    return startFixtureGame(profile);
}

// Signs in at the sign-in view, the name typed key by key.
void signInAtTheView(Game &game, const QString &name)
{
    const PlayerHands hands(game);
    QTest::keyClicks(hands.shown<QLineEdit>(QStringLiteral("signInName")), name);
    hands.click(QStringLiteral("signInButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.leaderboardClient().isAvailable(); }, 60000));
}

// The top of the high scores, all time, as the game's client loads it.
QStringList boardOf(Game &game)
{
    std::optional<QStringList> lines;
    game.leaderboardClient().loadBoard(
        {GameCenterIds::highScoresLeaderboard},
        [&](const QList<LeaderboardEntry> &entries, const std::optional<LeaderboardError> &error) {
            QStringList shown;
            if (error)
                shown.append(error->domain);
            for (const LeaderboardEntry &entry : entries)
                shown.append(QStringLiteral("%1 %2 %3%4")
                                 .arg(entry.rank)
                                 .arg(entry.displayName)
                                 .arg(entry.value)
                                 .arg(entry.isLocalPlayer ? QStringLiteral(" (you)") : QString()));
            lines = shown;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines.has_value(); }, 60000));
    return lines.value_or(QStringList());
}

// The lines of the high scores in the game's Leaderboards view, opened from
// the title as a player opens it, each as its labels read.
QStringList leaderboardsViewOf(const PlayerHands &hands)
{
    hands.backToTitle();
    hands.click(QStringLiteral("showLeaderboardButton"));
    QWidget *board = hands.shown(GameCenterIds::highScoresLeaderboard);
    if (!board)
        return {};
    QList<QWidget *> lines;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        lines = board->findChildren<QWidget *>(QStringLiteral("leaderboardEntry"));
        return lines.size() >= 2;
    }, 60000));
    QStringList shown;
    for (const QWidget *line : lines) {
        QStringList words;
        for (const QLabel *label : line->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                words.append(label->text());
        shown.append(words.join(QLatin1Char(' ')));
    }
    return shown;
}

// Two players on two machines, one server on each engine: each signs in
// and plays; the server is killed in the middle of the play and started
// again on its records; each game's board then lists both players, best
// first, with all that was answered.
class SharedLeaderboardInGame : public OnEveryEngine
{
};
QUORRIN_ON_EVERY_ENGINE(SharedLeaderboardInGame);

TEST_P(SharedLeaderboardInGame, TwoGamesOnOneServerListBothPlayersBestFirstThroughAKill)
{
    QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK();
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    auto server = std::make_unique<RunningServer>(records, QStringList(), port);
    ASSERT_TRUE(server->started());

    TempProfile annProfile;
    TempProfile boProfile;
    auto ann = startGameOnServer(annProfile, port);
    auto bo = startGameOnServer(boProfile, port);
    signInAtTheView(*ann, QStringLiteral("Ann"));
    signInAtTheView(*bo, QStringLiteral("Bo"));
    const PlayerHands annHands(*ann);
    const PlayerHands boHands(*bo);
    for (const PlayerHands *hands : {&annHands, &boHands}) {
        hands->click(QStringLiteral("playButton"));
        hands->click(QStringLiteral("pack1"));
    }
    annHands.answer(1, QStringLiteral("mat"));
    ASSERT_TRUE(waitForReports(ann->leaderboardClient()));

    // Killed at once, nothing finished for it; Ann's next score waits for it.
    server->kill();
    annHands.answer(2, QStringLiteral("rain"));
    ASSERT_TRUE(waitForReports(ann->leaderboardClient()));
    EXPECT_FALSE(ann->leaderboardClient().isAvailable());

    server = std::make_unique<RunningServer>(records, QStringList(), port);
    ASSERT_TRUE(server->started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ann->leaderboardClient().isAvailable(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bo->leaderboardClient().isAvailable(); }, 120000));
    boHands.answer(1, QStringLiteral("mat"));
    for (Game *game : {ann.get(), bo.get()})
        ASSERT_TRUE(waitForReports(game->leaderboardClient()));

    EXPECT_EQ(boardOf(*ann), QStringList({"1 Ann 2 (you)", "2 Bo 1"}));
    EXPECT_EQ(boardOf(*bo), QStringList({"1 Ann 2", "2 Bo 1 (you)"}));
    EXPECT_EQ(leaderboardsViewOf(annHands), QStringList({"1 Ann (you) 2", "2 Bo 1"}));
    EXPECT_EQ(leaderboardsViewOf(boHands), QStringList({"1 Ann 2", "2 Bo (you) 1"}));
}

struct ServerSettingCase
{
    const char *name;
    QByteArray value;
    bool picksTheServer;

    friend void PrintTo(const ServerSettingCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardServerSetting : public ::testing::TestWithParam<ServerSettingCase>
{
};

// Only an http or https address picks the server; anything else is logged
// by its key, never its value, and the game keeps its own leaderboard.
TEST_P(LeaderboardServerSetting, PicksTheServerOrTheEmbeddedService)
{
    TempProfile profile;
    QFile services(profile.file(ServiceSettings::fileName()));
    ASSERT_TRUE(services.open(QIODevice::WriteOnly));
    services.write("[Leaderboard]\nserver=" + GetParam().value + "\n");
    services.close();
    const LogCapture log;
    const auto client = Game::leaderboardClientFor(Profile(profile.path()),
                                                   ServiceSettings({}, profile.file(ServiceSettings::fileName())));
    EXPECT_EQ(LogCapture::contains(QStringLiteral("Leaderboard service: the server at")), GetParam().picksTheServer);
    EXPECT_EQ(QFile::exists(profile.file(QStringLiteral("leaderboard-service.sqlite"))), !GetParam().picksTheServer);
    EXPECT_FALSE(LogCapture::contains(QStringLiteral("secret"))) << LogCapture::lines().join(u'\n').toStdString();
    if (!GetParam().picksTheServer && !GetParam().value.isEmpty()) {
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("Leaderboard/server is not an http or https address")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LeaderboardServerSetting,
    ::testing::Values(ServerSettingCase{"None", "", false},
                      ServerSettingCase{"Http", "http://127.0.0.1:1", true},
                      ServerSettingCase{"HttpsWithAPath", "https://127.0.0.1:1/quorrin/", true},
                      ServerSettingCase{"WithAPassword", "http://ann:secret-word@127.0.0.1:1", true},
                      ServerSettingCase{"AnotherScheme", "ftp://secret-host.example.org", false},
                      ServerSettingCase{"NoScheme", "secret-host.example.org:8477", false},
                      ServerSettingCase{"AFile", "file:///etc/secret-file", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
