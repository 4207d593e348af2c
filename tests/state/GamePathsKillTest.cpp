#include "Bundle.h"
#include "FirstRun.h"
#include "GamePathsSteps.h"
#include "KilledChild.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr qint32 startingCoins = 1'000'000;

// A few hundred kills by default; QUORRIN_KILL_ROUNDS asks for more.
int killRounds()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORRIN_KILL_ROUNDS", &ok);
    return ok && asked > 0 ? asked : 200;
}

// The game's answer and hint paths, killed at arbitrary moments of their
// commit stream, keep every step that returned, and each step whole: its
// coins, its score and its mark are all there or all absent.
TEST(GamePathsUnderKill, EveryStepThatReturnedSurvivesWhole)
{
    TempProfile profile;
    const QString path = profile.file(SettingsStore::fileNameInProfile());
    {
        SettingsStore store(path);
        store.setInteger(SettingsKeys::userMoney, startingCoins);
        ASSERT_TRUE(store.synchronize());
    }
    int committed = 0; // steps 0 to committed - 1 are in the store
    const int rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int reportsBeforeKill = int(QRandomGenerator::global()->bounded(1, 60));
        const KilledChild child =
            KilledChild::run(QStringLiteral(GAME_PATHS_CHILD), {path, QString::number(committed)}, reportsBeforeKill);
        ASSERT_TRUE(child.killed) << "the child did not start, or stopped by itself";
        const int lastReported = child.reports.isEmpty() ? committed - 1 : child.reports.last();

        SettingsStore reopened(path);
        ASSERT_EQ(reopened.setAsidePath(), QString());
        int present = committed;
        while (GamePathsSteps::isDone(reopened, present))
            ++present;
        ASSERT_GE(present, lastReported + 1) << "a step that returned was lost";
        ASSERT_LE(present, lastReported + 2) << "only the step in flight may be unreported";
        ASSERT_FALSE(GamePathsSteps::isDone(reopened, present + 1)) << "steps kept out of order";
        const int answers = (present + 1) / 2;
        const int letters = present / 2;
        ASSERT_EQ(reopened.integerForKey(SettingsKeys::userMoney), startingCoins + 2 * answers - 20 * letters);
        ASSERT_EQ(reopened.integerForKey(SettingsKeys::userScore), answers);
        committed = present;
    }
    RecordProperty("steps", committed);
}

QMap<QString, SettingsStore::Value> contents(const SettingsStore &store)
{
    QMap<QString, SettingsStore::Value> all;
    for (const QString &key : store.keys())
        all.insert(key, *store.valueForKey(key));
    return all;
}

// A first launch killed anywhere in its initialisation is completed by the
// next launch: the store ends exactly as after an uninterrupted first run.
TEST(GamePathsUnderKill, AFirstRunCutShortIsCompletedByTheNextLaunch)
{
    TempProfile profile;
    SettingsStore whole(profile.file(QStringLiteral("whole.sqlite")));
    FirstRun::runIfNeeded(whole, Bundle::shipped());
    const QMap<QString, SettingsStore::Value> expected = contents(whole);

    // The kills fall anywhere in a whole first launch of the child, as long
    // as it takes on this machine.
    QElapsedTimer clock;
    clock.start();
    QProcess full;
    full.start(QStringLiteral(GAME_PATHS_CHILD), {profile.file(QStringLiteral("full.sqlite")), QStringLiteral("--first-run")});
    ASSERT_TRUE(full.waitForFinished());
    const qint64 launchMicroseconds = qMax<qint64>(1, clock.nsecsElapsed() / 1000);

    const int rounds = qMax(1, killRounds() / 4);
    int cutMidway = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const QString path = profile.file(QStringLiteral("cut-%1.sqlite").arg(round));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(GAME_PATHS_CHILD), {path, QStringLiteral("--first-run")});
        ASSERT_TRUE(child.waitForStarted());
        QThread::usleep(QRandomGenerator::global()->bounded(launchMicroseconds));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        SettingsStore next(path);
        cutMidway += !next.keys().isEmpty() && !next.boolForKey(SettingsKeys::hasRunAppOnce);
        FirstRun::runIfNeeded(next, Bundle::shipped());
        ASSERT_EQ(contents(next), expected);
    }
    RecordProperty("cutMidway", cutMidway);
}

} // namespace
