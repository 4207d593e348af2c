#include "Bundle.h"
#include "FirstRun.h"
#include "GamePathsSteps.h"
#include "KillMoments.h"
#include "KilledChild.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoreContents.h"
#include "TempProfile.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr qint32 startingCoins = 1'000'000;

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
    QRandomGenerator moments = killMoments();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int reportsBeforeKill = int(moments.bounded(1, 60));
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

// The child's first launch, started and left running: it has opened its
// store once it says "begin".
struct FirstLaunch
{
    explicit FirstLaunch(const QString &path)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(GAME_PATHS_CHILD), {path, QStringLiteral("--first-run")});
    }
    bool waitForBegin()
    {
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(10000))
                return false;
        }
        return child.readLine() == "begin\n";
    }
    QProcess child;
};

// A first launch killed anywhere in its initialisation is completed by the
// next launch: the store ends exactly as after an uninterrupted first run.
TEST(GamePathsUnderKill, AFirstRunCutShortIsCompletedByTheNextLaunch)
{
    TempProfile profile;
    SettingsStore whole(profile.file(QStringLiteral("whole.sqlite")));
    FirstRun::runIfNeeded(whole, Bundle::shipped());
    const QMap<QString, SettingsStore::Value> expected = storeContents(whole);

    // The kills fall within a whole first launch of the child, or within its
    // initialisation alone, as long as each takes on this machine.
    QElapsedTimer launchClock;
    launchClock.start();
    FirstLaunch full(profile.file(QStringLiteral("full.sqlite")));
    ASSERT_TRUE(full.waitForBegin());
    QElapsedTimer initialisationClock;
    initialisationClock.start();
    ASSERT_TRUE(full.child.waitForFinished());
    const qint64 launchMicroseconds = qMax<qint64>(1, launchClock.nsecsElapsed() / 1000);
    const qint64 initialisationMicroseconds = qMax<qint64>(1, initialisationClock.nsecsElapsed() / 1000);

    QRandomGenerator moments = killMoments();
    const int rounds = qMax(2, killRounds() / 4);
    int cutMidway = 0;
    // Until a kill has cut an initialisation midway, a few more rounds: a
    // short run may otherwise test nothing.
    for (int round = 0; round < rounds || (cutMidway == 0 && round < 4 * rounds); ++round) {
        SCOPED_TRACE(round);
        const QString path = profile.file(QStringLiteral("cut-%1.sqlite").arg(round));
        FirstLaunch launch(path);
        ASSERT_TRUE(launch.child.waitForStarted());
        // Odd rounds strike inside the initialisation, which is only a small
        // part of a launch; even rounds anywhere, opening the store included.
        if (round % 2 == 1) {
            ASSERT_TRUE(launch.waitForBegin());
            QThread::usleep(moments.bounded(initialisationMicroseconds));
        } else {
            QThread::usleep(moments.bounded(launchMicroseconds));
        }
        launch.child.kill();
        ASSERT_TRUE(launch.child.waitForFinished());

        SettingsStore next(path);
        cutMidway += !next.keys().isEmpty() && !next.boolForKey(SettingsKeys::hasRunAppOnce);
        FirstRun::runIfNeeded(next, Bundle::shipped());
        ASSERT_EQ(storeContents(next), expected);
    }
    RecordProperty("cutMidway", cutMidway);
    EXPECT_GT(cutMidway, 0) << "no kill fell inside the initialisation: the test tried nothing";
}

} // namespace
