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

// The game is killed at any moment while the player answers, after a few
// answers or none, and every other time the power goes with it. Each score
// an answer committed to the store reaches the service once the next launch
// has run and the player has signed in: from the records the game kept, or,
// where the power cut took them, made again at the launch.
TEST(AnswersUnderKill, EveryScoreTheStoreKeptReachesTheServiceAfterTheNextLaunch)
{
#ifdef __SANITIZE_THREAD__
    // The thread sanitizer cannot follow this test: it forks whole games from
    // a process whose games already run threads, and Qt's own thread pools in
    // the child are not instrumented. The plain and address-sanitizer builds
    // run it; the game's threads are checked by the tests that run in process.
    GTEST_SKIP() << "not under the thread sanitizer";
#endif
    constexpr int answersBeforeKillAtMost = 5;
    const int rounds = std::max(4, killRounds() / 10);
    TempProfile profile;
    QTemporaryDir packs;
    ASSERT_TRUE(writeAnswersPack(packs.path(), rounds * answersBeforeKillAtMost / 40 + 2, 40));
    QRandomGenerator moments = killMoments();
    int reportsLost = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const KilledChild child = KilledChild::run(QStringLiteral(ANSWERING_GAME_CHILD), {profile.path(), packs.path()},
                                                   int(moments.bounded(answersBeforeKillAtMost + 1)));
        ASSERT_TRUE(child.killed) << "the game did not start, or stopped by itself";
        if (round % 2 == 1)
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
        QCoreApplication::processEvents();
        const QString playerId = next.leaderboardClient().localPlayer().value_or(LeaderboardPlayer{}).playerId;
        ASSERT_GE(bestAtTheService(profile.path(), playerId), score) << "a score the store kept never reached the service";
        next.leaderboardClient().signOut();
    }
    RecordProperty("reportsLost", reportsLost);
    EXPECT_GT(reportsLost, 0) << "no power cut took a report: the test tried nothing";
}

} // namespace
