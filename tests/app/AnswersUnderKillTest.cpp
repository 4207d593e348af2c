#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "GameCenterIds.h"
#include "KillMoments.h"
#include "KilledChild.h"
#include "LeaderboardClient.h"
#include "LeaderboardWaits.h"
#include "LeaderboardStore.h"
#include "LocalStoreLookups.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TempProfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pack 1 of folder: stories of blanks alone, each answer a word of its own.
bool writeAnswersPack(const QString &folder, int stories, int blanksPerStory)
{
    QFile file(folder + QLatin1Char('/') + StoryPack::resourceName(1) + QLatin1String(".plist"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("array"));
    for (int story = 0; story < stories; ++story) {
        QStringList words;
        for (int blank = 0; blank < blanksPerStory; ++blank)
            words.append(QStringLiteral("w") + QChar(u'a' + story % 26) + QChar(u'a' + blank % 26)
                         + QChar(u'a' + blank / 26));
        xml.writeStartElement(QStringLiteral("dict"));
        xml.writeTextElement(QStringLiteral("key"), QStringLiteral("Story"));
        xml.writeTextElement(QStringLiteral("string"), QLatin1Char('`') + words.join(QStringLiteral("` `")) + QLatin1Char('`'));
        for (int blank = 0; blank < blanksPerStory; ++blank) {
            xml.writeTextElement(QStringLiteral("key"), QStringLiteral("word%1").arg(blank + 1));
            xml.writeTextElement(QStringLiteral("string"), words[blank]);
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return !xml.hasError();
}

// What a power cut leaves of the leaderboard's records: the game commits a
// score report to their log without syncing it, so the log keeps any part
// of what was written since it was last synced, from its start; SQLite takes
// the commits whole up to the first that is not. The shared index beside
// the log is rebuilt from it by the next game to open the file.
void cutPower(const QString &profile, QRandomGenerator &moments)
{
    QFile log(profile + QLatin1Char('/') + LeaderboardClient::fileName() + QLatin1String("-wal"));
    if (log.exists())
        log.resize(qint64(moments.bounded(quint64(log.size()) + 1)));
}

qint64 bestAtTheService(const QString &profile, const QString &playerId)
{
    qint64 best = 0;
    for (const LeaderboardScore &score : EmbeddedLeaderboardService(profile).submittedScores(playerId))
        best = std::max(best, score.value);
    return best;
}

// How the game plays before it is killed.
struct KillCase
{
    const char *name;
    bool signedIn;    // a player is signed in, or the game plays as a guest
    bool offline;     // the service is out of reach while the game plays
    bool killedAsTheAnswerIsTaken; // right after the store's commit, before the event loop comes round
    bool powerCuts;   // every other kill takes the power with it

    friend void PrintTo(const KillCase &sample, std::ostream *out) { *out << sample.name; }
};

class AnswersUnderKill : public ::testing::TestWithParam<KillCase>
{
};

// The game is killed after a few answers or none, at any moment while the
// player answers or the moment an answer is taken. Each score an answer
// committed to the store reaches the service once the next launch has run
// and the player has signed in: from the records the game kept, or, where
// the kill or a power cut took the latest of them, made again at the launch.
TEST_P(AnswersUnderKill, EveryScoreTheStoreKeptReachesTheServiceAfterTheNextLaunch)
{
#ifdef __SANITIZE_THREAD__
    // The thread sanitizer cannot follow this test: it forks whole games from
    // a process whose games already run threads, and Qt's own thread pools in
    // the child are not instrumented. The plain and address-sanitizer builds
    // run it; the game's threads are checked by the tests that run in process.
    GTEST_SKIP() << "not under the thread sanitizer";
#endif
    const KillCase &sample = GetParam();
    constexpr int answersBeforeKillAtMost = 5;
    const int rounds = std::max(4, killRounds() / 10);
    TempProfile profile;
    QTemporaryDir packs;
    ASSERT_TRUE(writeAnswersPack(packs.path(), rounds * answersBeforeKillAtMost / 40 + 2, 40));
    if (sample.signedIn) {
        Game first(Profile(profile.path()), Bundle({packs.path()}), DeviceProfile::phone());
        keepStoreLookupsLocal(first);
        ASSERT_TRUE(signInAndWait(first.leaderboardClient(), QStringLiteral("Ada")));
    }
    QRandomGenerator moments = killMoments();
    int reportsLost = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Taken the moment it is taken, an answer is one at least.
        const int answers = sample.killedAsTheAnswerIsTaken ? int(moments.bounded(1, answersBeforeKillAtMost + 1))
                                                            : int(moments.bounded(answersBeforeKillAtMost + 1));
        const KilledChild child = KilledChild::run(
            QStringLiteral(ANSWERING_GAME_CHILD),
            {profile.path(), packs.path(), QString::number(int(sample.offline)),
             QString::number(sample.killedAsTheAnswerIsTaken ? answers : 0)},
            answers);
        ASSERT_TRUE(child.killed) << "the game did not start, or stopped by itself";
        if (sample.powerCuts && round % 2 == 1)
            cutPower(profile.path(), moments);

        qint32 score = 0;
        {
            SettingsStore store(profile.file(SettingsStore::fileNameInProfile()));
            score = store.integerForKey(SettingsKeys::userScore);
            LeaderboardStore records(profile.file(LeaderboardClient::fileName()));
            reportsLost += records.highestReportedScore(GameCenterIds::highScoresLeaderboard).value_or(0) < score;
        }
        ASSERT_GE(score, child.reports.isEmpty() ? 0 : child.reports.last()) << "an answer that was taken was lost";

        Game next(Profile(profile.path()), Bundle({packs.path()}), DeviceProfile::phone());
        keepStoreLookupsLocal(next);
        next.start();
        ASSERT_TRUE(signInAndWait(next.leaderboardClient(), QStringLiteral("Ada")));
        ASSERT_TRUE(waitForReports(next.leaderboardClient()));
        const QString playerId = next.leaderboardClient().localPlayer().value_or(LeaderboardPlayer{}).playerId;
        ASSERT_GE(bestAtTheService(profile.path(), playerId), score) << "a score the store kept never reached the service";
        if (!sample.signedIn)
            next.leaderboardClient().signOut();
    }
    RecordProperty("reportsLost", reportsLost);
    EXPECT_GT(reportsLost, 0) << "no kill or power cut took a report: the test tried nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswersUnderKill,
    ::testing::Values(KillCase{"AtAnyMomentAsAGuest", false, false, false, true},
                      KillCase{"AsTheAnswerIsTakenAsAGuest", false, false, true, false},
                      KillCase{"AsTheAnswerIsTakenSignedIn", true, false, true, false},
                      KillCase{"AtAnyMomentSignedIn", true, false, false, true},
                      KillCase{"AsTheAnswerIsTakenOffline", true, true, true, false},
                      KillCase{"AtAnyMomentOffline", true, true, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
