/*
 * Tests a key-value store kept in an SQLite file: its types, its commits, several writers at once,
 * and what it does with damaged or foreign files. A change is pending at first, visible to its own
 * SettingsStore at once and to others after synchronize() or the destructor commits it. A second
 * SettingsStore on the same path therefore plays the other process, or shows what really reached
 * the disk. Damage and schema tests prepare the file first and construct the store afterwards,
 * since opening is when a file is accepted, set aside or left alone.
 */
#include "SettingsStore.h"

#include "KillMoments.h"
#include "KilledChild.h"
#include "LogCapture.h"
#include "TempProfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <map>
#include <thread>

namespace {

using Value = SettingsStore::Value;

QString storePath(const TempProfile &profile)
{
    return profile.file(SettingsStore::fileNameInProfile());
}

// A file that cannot be opened reads as empty, the same as one of no bytes. The log tests use this
// to compare an absent log with an empty expectation.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its caller carries
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// ---------------------------------------------------------------- values

struct RoundTrip
{
    const char *name;
    // Stores the value under the key "k", which the test then reads back.
    std::function<void(SettingsStore &)> write;
    Value expected;
};

// The milliseconds and the fixed offset of minus five hours are there to be lost: a store that
// kept whole seconds or dropped the offset would return another instant. In UTC this is
// 02:05:07.123 on 3 April.
const QDateTime sampleDate = QDateTime(QDate(2013, 4, 2), QTime(21, 5, 7, 123), QTimeZone(-5 * 3600));

// Floats are expected back as doubles: 0.1f widens to 0.10000000149011612, so its row expects
// double(0.1f) and not 0.1. The empty string must come back as a value that is present, not as an
// absent key.
std::vector<RoundTrip> roundTrips()
{
    return {
        {"true", [](SettingsStore &s) { s.setBool("k", true); }, Value(true)},
        {"false", [](SettingsStore &s) { s.setBool("k", false); }, Value(false)},
        {"integer", [](SettingsStore &s) { s.setInteger("k", 80); }, Value(qint32(80))},
        {"negative", [](SettingsStore &s) { s.setInteger("k", -7); }, Value(qint32(-7))},
        {"float", [](SettingsStore &s) { s.setFloat("k", 312.5f); }, Value(312.5)},
        {"inexact float", [](SettingsStore &s) { s.setFloat("k", 0.1f); }, Value(double(0.1f))},
        {"string", [](SettingsStore &s) { s.setString("k", "story1page0word3letter0"); },
         Value(QStringLiteral("story1page0word3letter0"))},
        {"unicode string", [](SettingsStore &s) { s.setString("k", QStringLiteral("caf\u00e9 \u2603\n")); },
         Value(QStringLiteral("caf\u00e9 \u2603\n"))},
        {"empty string", [](SettingsStore &s) { s.setString("k", QString()); }, Value(QString())},
        {"date", [](SettingsStore &s) { s.setDate("k", sampleDate); }, Value(sampleDate)},
    };
}

TEST(SettingsStoreValues, RoundTripBeforeAndAfterReopen)
{
    for (const RoundTrip &trip : roundTrips()) {
        SCOPED_TRACE(trip.name);
        // A new profile for each row, so that keys() can be expected to hold "k" alone.
        TempProfile profile;
        {
            // The inner scope destroys this store before the next one opens, so the second read
            // comes from the file and not from pending changes.
            SettingsStore store(storePath(profile));
            trip.write(store);
            EXPECT_EQ(store.valueForKey("k"), trip.expected) << "read before synchronize";
            ASSERT_TRUE(store.synchronize());
        }
        SettingsStore reopened(storePath(profile));
        EXPECT_EQ(reopened.valueForKey("k"), trip.expected) << "read after reopen";
        EXPECT_EQ(reopened.keys(), QStringList{"k"});
    }
}

TEST(SettingsStoreValues, DatesKeepTheirInstantWhateverTheirZone)
{
    TempProfile profile;
    // QDateTime compares instants, so the check holds even if the date comes back in another zone.
    // The current time also brings milliseconds and the zone of the machine running the test.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime utc = QDateTime(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
    {
        SettingsStore store(storePath(profile));
        store.setDate("local", local);
        store.setDate("utc", utc);
        ASSERT_TRUE(store.synchronize());
    }
    SettingsStore reopened(storePath(profile));
    EXPECT_EQ(reopened.dateForKey("local"), local);
    EXPECT_EQ(reopened.dateForKey("utc"), utc);
}

// The bool and number readers give false or 0 for an absent key, just as for a stored false or 0.
// Only the readers that return an optional can tell the two apart.
TEST(SettingsStoreValues, AbsentKeysReadAsNothing)
{
    TempProfile profile;
    SettingsStore store(storePath(profile));
    EXPECT_FALSE(store.boolForKey("hasRunAppOnceKey"));
    EXPECT_EQ(store.integerForKey("userMoneyKEY"), 0);
    EXPECT_EQ(store.floatForKey("originalScrollviewPos"), 0.0f);
    EXPECT_EQ(store.stringForKey("story1page0word3letter0"), std::nullopt);
    EXPECT_EQ(store.dateForKey("ZolvaneFirstUsed"), std::nullopt);
    EXPECT_EQ(store.valueForKey("anything"), std::nullopt);
    EXPECT_TRUE(store.keys().isEmpty());
}

TEST(SettingsStoreValues, KeysAreCaseSensitive)
{
    TempProfile profile;
    SettingsStore store(storePath(profile));
    store.setInteger("userMoneyKEY", 80);
    // The spelling differs in the case of the last two letters alone, and reads as absent.
    EXPECT_EQ(store.integerForKey("userMoneyKey"), 0);
    EXPECT_EQ(store.integerForKey("userMoneyKEY"), 80);
}

// One stored value and what each typed reader must make of it. Dates have no column, because only
// a stored date reads as one.
struct Conversion
{
    const char *name;
    Value stored;
    bool asBool;
    qint32 asInteger;
    float asFloat;
    std::optional<QString> asString;
};

TEST(SettingsStoreValues, OtherTypesReadAsTheirNearestMeaning)
{
    // Fractions are cut off, so 2.75 reads as 2, and a float too large for 32 bits stops at
    // 2147483647 instead of wrapping. Text has its own rule for bool: "YES" is true though its
    // integer is 0, while "hello" is false.
    const Conversion conversions[] = {
        {"bool true", Value(true), true, 1, 1.0f, QStringLiteral("true")},
        {"integer", Value(qint32(-3)), true, -3, -3.0f, QStringLiteral("-3")},
        {"zero", Value(qint32(0)), false, 0, 0.0f, QStringLiteral("0")},
        {"float", Value(2.75), true, 2, 2.75f, QStringLiteral("2.75")},
        {"huge float", Value(1e12), true, std::numeric_limits<qint32>::max(), 1e12f, QStringLiteral("1e+12")},
        {"decimal text", Value(QStringLiteral("12")), true, 12, 12.0f, QStringLiteral("12")},
        {"yes text", Value(QStringLiteral("YES")), true, 0, 0.0f, QStringLiteral("YES")},
        {"word", Value(QStringLiteral("hello")), false, 0, 0.0f, QStringLiteral("hello")},
        {"date", Value(sampleDate), false, 0, 0.0f, QStringLiteral("2013-04-02T21:05:07.123-05:00")},
    };
    TempProfile profile;
    SettingsStore store(storePath(profile));
    for (const Conversion &conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        // Picks the setter from the type the variant holds. All rows share the key "k", so each
        // write also has to replace a value of another type left by the row before. Narrowing to
        // float makes 1e12 into 999999995904, yet its text must still be 1e+12.
        std::visit([&](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                store.setBool("k", value);
            else if constexpr (std::is_same_v<T, qint32>)
                store.setInteger("k", value);
            else if constexpr (std::is_same_v<T, double>)
                store.setFloat("k", float(value));
            else if constexpr (std::is_same_v<T, QString>)
                store.setString("k", value);
            else
                store.setDate("k", value);
        }, conversion.stored);
        EXPECT_EQ(store.boolForKey("k"), conversion.asBool);
        EXPECT_EQ(store.integerForKey("k"), conversion.asInteger);
        EXPECT_EQ(store.floatForKey("k"), conversion.asFloat);
        EXPECT_EQ(store.stringForKey("k"), conversion.asString);
        // Text is not parsed as a date, and neither is a number.
        EXPECT_EQ(store.dateForKey("k").has_value(), std::holds_alternative<QDateTime>(conversion.stored));
    }
}

// addToInteger() wraps at the ends of the range, so 2147483647 plus 1 gives -2147483648. This
// differs from reading an oversized float as an integer, which stops at the limit.
TEST(SettingsStoreValues, IntegersAreSigned32BitAndWrap)
{
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    TempProfile profile;
    {
        SettingsStore store(storePath(profile));
        store.setInteger("high", highest);
        store.setInteger("low", lowest);
        store.setInteger("wrapsUp", highest);
        EXPECT_EQ(store.addToInteger("wrapsUp", 1), lowest);
        store.setInteger("wrapsDown", lowest);
        EXPECT_EQ(store.addToInteger("wrapsDown", -1), highest);
        // An absent key counts as 0, so the result is the added amount itself.
        EXPECT_EQ(store.addToInteger("fromAbsent", -52), -52);
        ASSERT_TRUE(store.synchronize());
    }
    // The limits and the wrapped values must survive the file too, where SQLite could hold wider
    // integers.
    SettingsStore reopened(storePath(profile));
    EXPECT_EQ(reopened.integerForKey("high"), highest);
    EXPECT_EQ(reopened.integerForKey("low"), lowest);
    EXPECT_EQ(reopened.integerForKey("wrapsUp"), lowest);
    EXPECT_EQ(reopened.integerForKey("wrapsDown"), highest);
    EXPECT_EQ(reopened.integerForKey("fromAbsent"), -52);
}

struct Text
{
    Value value;
    const char *text;
};

TEST(SettingsStoreValues, TextForValue)
{
    // Numbers print with the fewest digits that still name them. 0.1f is 0.10000000149011612 as a
    // double but must print as 0.1, while a third is a true double and needs sixteen digits.
    // Negative zero keeps its sign, and a date shows its milliseconds even when they are zero.
    const Text texts[] = {
        {Value(false), "false"},
        {Value(qint32(-2147483647 - 1)), "-2147483648"},
        {Value(double(0.1f)), "0.1"},
        {Value(0.1), "0.1"},
        {Value(1.0 / 3.0), "0.3333333333333333"},
        {Value(-0.0), "-0"},
        {Value(QStringLiteral("a = b")), "a = b"},
        {Value(QDateTime(QDate(2013, 4, 2), QTime(21, 5, 7), QTimeZone::utc())), "2013-04-02T21:05:07.000Z"},
    };
    for (const Text &text : texts)
        EXPECT_EQ(SettingsStore::textForValue(text.value), QString::fromUtf8(text.text)) << text.text;
}

// ---------------------------------------------------------------- commits

TEST(SettingsStoreCommits, PendingWritesStayOffDiskUntilSynchronize)
{
    TempProfile profile;
    SettingsStore store(storePath(profile));
    // Committed first, so that the removal below has a row on disk to take away.
    store.setInteger("gone", 1);
    ASSERT_TRUE(store.synchronize());

    store.setInteger("userMoneyKEY", 80);
    store.setBool("hasRunAppOnceKey", true);
    store.removeObjectForKey("gone");
    {
        // Opened while two writes and a removal are pending, this store must see the last commit
        // and nothing of them.
        SettingsStore other(storePath(profile));
        EXPECT_EQ(other.valueForKey("userMoneyKEY"), std::nullopt);
        EXPECT_EQ(other.valueForKey("hasRunAppOnceKey"), std::nullopt);
        EXPECT_EQ(other.integerForKey("gone"), 1);
        EXPECT_EQ(other.keys(), QStringList{"gone"});
    }
    // keys() merges the pending changes into what the file holds: the removed key is gone already.
    // The order is that of the keys, not of the writes, as userMoneyKEY was set first.
    EXPECT_EQ(store.keys(), (QStringList{"hasRunAppOnceKey", "userMoneyKEY"}));
    ASSERT_TRUE(store.synchronize());

    SettingsStore other(storePath(profile));
    EXPECT_EQ(other.integerForKey("userMoneyKEY"), 80);
    EXPECT_TRUE(other.boolForKey("hasRunAppOnceKey"));
    EXPECT_EQ(other.valueForKey("gone"), std::nullopt);
    EXPECT_EQ(other.keys(), (QStringList{"hasRunAppOnceKey", "userMoneyKEY"}));
}

TEST(SettingsStoreCommits, FailedCommitChangesNothingAndKeepsTheWritesPending)
{
    TempProfile profile;
    const QString path = storePath(profile);
    SettingsStore store(path);
    // The settings table has to be in the file before a trigger can be put on it.
    ASSERT_TRUE(store.synchronize());

    // Another connection makes the file refuse one of the two writes.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    auto run = [db](const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    // The trigger aborts the insert of the key 'refused' and lets others pass. Whichever of the
    // two keys is written first, the whole transaction has to be rolled back.
    ASSERT_EQ(run("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused'"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);

    store.setInteger("accepted", 1);
    store.setInteger("refused", 2);
    {
        LogCapture log;
        EXPECT_FALSE(store.synchronize());
        EXPECT_TRUE(LogCapture::contains("refused")) << qPrintable(LogCapture::lines().join('\n'));
    }
    // Both values are still readable here, because a failed commit leaves them pending.
    EXPECT_EQ(store.integerForKey("accepted"), 1);
    EXPECT_EQ(store.integerForKey("refused"), 2);
    EXPECT_TRUE(SettingsStore(path).keys().isEmpty()) << "neither write may reach the file alone";

    ASSERT_EQ(run("DROP TRIGGER refuse"), SQLITE_OK);
    sqlite3_close(db);
    // Nothing is set again before this call: it succeeds by retrying the writes kept from the
    // failed one.
    EXPECT_TRUE(store.synchronize());
    SettingsStore other(path);
    EXPECT_EQ(other.integerForKey("accepted"), 1);
    EXPECT_EQ(other.integerForKey("refused"), 2);
}

TEST(SettingsStoreCommits, DestroyingTheStoreCommitsWhatIsPending)
{
    TempProfile profile;
    {
        SettingsStore store(storePath(profile));
        store.setInteger("userScoreKEY", 9);
    }
    // No synchronize() was called above, so the 9 can only have been committed by the destructor.
    EXPECT_EQ(SettingsStore(storePath(profile)).integerForKey("userScoreKEY"), 9);
}

TEST(SettingsStoreCommits, AnotherWritersCommitsBecomeVisible)
{
    TempProfile profile;
    SettingsStore game(storePath(profile));
    // Both stores stay open throughout, so each has to notice the other's commits without being
    // opened again.
    SettingsStore command(storePath(profile));
    game.setInteger("userMoneyKEY", 80);
    game.setInteger("userScoreKEY", 3);
    ASSERT_TRUE(game.synchronize());
    EXPECT_EQ(command.integerForKey("userMoneyKEY"), 80);

    // The game has its own balance change pending when the command commits:
    // the game's write wins for its key, the command's other keys show at once.
    game.setInteger("userMoneyKEY", 100);
    command.setInteger("userMoneyKEY", 5000);
    command.setInteger("userScoreKEY", 4);
    command.setString("note", "from outside");
    ASSERT_TRUE(command.synchronize());
    EXPECT_EQ(game.integerForKey("userScoreKEY"), 4);
    EXPECT_EQ(game.stringForKey("note"), QStringLiteral("from outside"));
    EXPECT_EQ(game.integerForKey("userMoneyKEY"), 100);

    // Only the pending key is written: the balance goes from 5000 to 100, but the score stays at
    // the command's 4. Writing back all the game had once set would return it to 3.
    ASSERT_TRUE(game.synchronize());
    EXPECT_EQ(command.integerForKey("userMoneyKEY"), 100);
    EXPECT_EQ(command.integerForKey("userScoreKEY"), 4);

    // A removal has to reach the other store as well, which must not go on answering with the text
    // it read before.
    command.removeObjectForKey("note");
    ASSERT_TRUE(command.synchronize());
    EXPECT_EQ(game.valueForKey("note"), std::nullopt);
    EXPECT_EQ(game.keys(), (QStringList{"userMoneyKEY", "userScoreKEY"}));
}

TEST(SettingsStoreCommits, TwoThreadsAddingLoseNothing)
{
    TempProfile profile;
    {
        SettingsStore store(storePath(profile));
        // Each thread commits when i is 0, 100 and so on up to 900, ten times in all, so commits
        // fall between the other thread's additions. An addition arriving during a commit must
        // neither be dropped with the finished batch nor be applied twice.
        auto add = [&store] {
            for (int i = 0; i < 1000; ++i) {
                store.addToInteger("userMoneyKEY", 1);
                if (i % 100 == 0)
                    store.synchronize();
            }
        };
        std::thread first(add);
        std::thread second(add);
        // Both threads use the store by reference, so they have to end before it is read here and
        // destroyed below.
        first.join();
        second.join();
        EXPECT_EQ(store.integerForKey("userMoneyKEY"), 2000);
        ASSERT_TRUE(store.synchronize());
    }
    EXPECT_EQ(SettingsStore(storePath(profile)).integerForKey("userMoneyKEY"), 2000);
}

// Two games on one profile: an addition waiting for its commit is applied to
// what the other game committed meanwhile, never written over it; a reward
// the other game has paid first is not paid again.
TEST(SettingsStoreCommits, AdditionsLandOnTheOtherGamesCommit)
{
    // Both games start from 80 and add 2. With different rewards both additions count and give 84;
    // with the same reward the later commit finds it already marked and drops its own, leaving 82.
    const struct
    {
        const char *name;
        bool sameReward;
        qint32 money;
        bool rewardMarked;
    } cases[] = {{"different rewards", false, 84, true}, {"the same reward", true, 82, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        SettingsStore first(storePath(profile));
        SettingsStore second(storePath(profile));
        first.setInteger("userMoneyKEY", 80);
        ASSERT_TRUE(first.synchronize());

        const QString firstReward = QStringLiteral("blank1");
        const QString secondReward = c.sameReward ? firstReward : QStringLiteral("blank2");
        // The third argument names the key that marks the reward as paid. Each game sees its own
        // pending addition on the committed 80, so both calls return 82 whatever the final sum
        // will be.
        EXPECT_EQ(first.addToInteger("userMoneyKEY", 2, firstReward), 82);
        // The mark waits in the same commit as the addition. Committed apart, a stop between the
        // two could leave a reward paid but unmarked, or marked but unpaid.
        first.setBool(firstReward, true);
        EXPECT_EQ(second.addToInteger("userMoneyKEY", 2, secondReward), 82);
        second.setBool(secondReward, true);
        // The second game commits first on purpose: the first game's commit is then the one that
        // has to take the newer balance and mark into account.
        ASSERT_TRUE(second.synchronize());
        ASSERT_TRUE(first.synchronize());

        EXPECT_EQ(first.integerForKey("userMoneyKEY"), c.money);
        EXPECT_EQ(second.integerForKey("userMoneyKEY"), c.money);
        EXPECT_EQ(SettingsStore(storePath(profile)).integerForKey("userMoneyKEY"), c.money);
        // True in both cases: either the other game's mark has become visible here, or the two
        // games share one mark.
        EXPECT_EQ(first.boolForKey(secondReward), c.rewardMarked);
    }
}

// A value set outright replaces what the other game committed; an addition
// made after it is added to it.
TEST(SettingsStoreCommits, ASetValueStillWinsOverTheOtherGamesCommit)
{
    TempProfile profile;
    SettingsStore first(storePath(profile));
    SettingsStore second(storePath(profile));
    first.setInteger("userMoneyKEY", 100);
    // Added to a value that is itself pending, this makes 105 outright. Had it been kept as a mere
    // addition, the second game's commit would have turned it into 5005.
    first.addToInteger("userMoneyKEY", 5);
    second.setInteger("userMoneyKEY", 5000);
    ASSERT_TRUE(second.synchronize());
    ASSERT_TRUE(first.synchronize());
    EXPECT_EQ(second.integerForKey("userMoneyKEY"), 105);
    EXPECT_EQ(first.keys(), QStringList{"userMoneyKEY"});
}

// A writer process killed at an arbitrary point of its commit stream leaves
// every commit it saw return, each one whole.
TEST(SettingsStoreCommits, KilledWriterLosesNoReturnedSynchronize)
{
    TempProfile profile;
    const QString path = storePath(profile);
    // Runs on through the rounds, because each new writer continues the counter it finds in the
    // same file.
    qint32 lastReported = 0;
    QRandomGenerator moments = killMoments();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Between 20 and 199 reports, so that the kill falls at a different depth of the stream
        // each time.
        const int reportsBeforeKill = int(moments.bounded(20, 200));
        const KilledChild writer = KilledChild::run(QStringLiteral(SETTINGS_WRITER_CHILD), {path}, reportsBeforeKill);
        ASSERT_TRUE(writer.killed) << "the writer did not start, or stopped by itself";
        // The writer may report some more before the kill takes effect, so more reports than asked
        // for are fine and fewer are not.
        ASSERT_GE(writer.reports.size(), reportsBeforeKill);
        // Reports have to follow one another without a gap, the first being one above the counter
        // the last round ended on.
        for (const qint32 reported : writer.reports)
            EXPECT_EQ(reported, ++lastReported);

        SettingsStore reopened(path);
        // A killed writer is not damage: the store must open in place and not be set aside.
        EXPECT_EQ(reopened.setAsidePath(), QString());
        // If 57 was the last report, the file may hold 57, or 58 when the kill came after the
        // commit but before its report. Less than 57 would mean that a commit which had returned
        // was lost.
        const qint32 counter = reopened.integerForKey("counter");
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1) << "only the commit in flight may be unreported";
        // The copy and the text belong to the same commit as the counter, so any difference would
        // show a commit that was only partly written.
        EXPECT_EQ(reopened.integerForKey("counterCopy"), counter);
        EXPECT_EQ(reopened.stringForKey("counterText"), QString::number(counter));
        // One flag for each commit so far, which shows that earlier ones survived and not just the
        // latest. ASSERT stops at the first gap instead of listing each flag after it.
        for (qint32 seen = 1; seen <= counter; ++seen)
            ASSERT_TRUE(reopened.boolForKey(QStringLiteral("seen%1").arg(seen))) << seen;
        EXPECT_FALSE(reopened.boolForKey(QStringLiteral("seen%1").arg(counter + 1)));
        // Taken from the file and not from the reports, since the next writer starts from an
        // unreported commit too if there was one.
        lastReported = counter;
    }
}

// ---------------------------------------------------------------- damage

QByteArray garbage()
{
    // The same 5000 bytes on each call, starting 0, 37, 74, so they lack SQLite's header and can
    // be built again for comparison. They also exceed the 4096 bytes the damage test asks for.
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 37 % 251));
    return bytes;
}

// What a real store of a couple of thousand keys holds.
std::map<QString, QString> manyEntries()
{
    // All values are forty x's, so a salvaged value that differs in one character is noticed, and
    // the 2000 rows spread over many pages.
    std::map<QString, QString> entries;
    for (int i = 0; i < 2000; ++i)
        entries.emplace(QStringLiteral("gameProgressionPack1Story%1Label1").arg(i), QString(40, QLatin1Char('x')));
    return entries;
}

// Reads through the store's public calls, so it shows what the game would see, pending changes
// included.
std::map<QString, QString> entriesOf(const SettingsStore &store)
{
    std::map<QString, QString> entries;
    for (const QString &key : store.keys())
        entries.emplace(key, store.stringForKey(key).value_or(QString()));
    return entries;
}

// The file of a store holding manyEntries().
QByteArray wholeStore()
{
    TempProfile scratch;
    {
        // The store has to be closed before its file is read: closing the last connection moves
        // the commits from the log into the main file. Read earlier, the bytes could lack the
        // entries.
        SettingsStore store(storePath(scratch));
        for (const auto &[key, value] : manyEntries())
            store.setString(key, value);
        if (!store.synchronize())
            return {};
    }
    return contents(storePath(scratch));
}

// The page size these stores are taken to have; the zeroed range starts on a multiple of it.
constexpr int pageSize = 4096;

// A real store file cut off in the middle, as a full disk or a bad copy
// leaves it.
QByteArray truncatedStore()
{
    const QByteArray whole = wholeStore();
    return whole.left(whole.size() / 2);
}

// A real store with one page in the middle wiped, as a bad sector leaves it.
QByteArray storeWithAZeroedPage()
{
    QByteArray whole = wholeStore();
    // Whole division gives the page's index: a file of 60 pages has page 30 wiped, bytes 122880 to
    // 126975. As many bytes go in as come out, so the file's length does not change.
    const qsizetype middlePage = whole.size() / pageSize / 2;
    whole.replace(middlePage * pageSize, pageSize, QByteArray(pageSize, '\0'));
    return whole;
}

// The entries that are not the store's own, unchanged: none may be.
QStringList strangeEntries(const std::map<QString, QString> &found, const std::map<QString, QString> &original)
{
    // Reports keys that were never stored and keys whose value changed. A lost key is not
    // reported, so callers check the number of entries as well.
    QStringList strange;
    for (const auto &[key, value] : found) {
        const auto kept = original.find(key);
        if (kept == original.end() || kept->second != value)
            strange.append(key);
    }
    return strange;
}

// Damaged files are set aside as they are; the fresh store holds what could
// still be read of them, exactly as it was.
TEST(SettingsStoreDamage, UnreadableFileIsMovedAsideAndAFreshStoreStarts)
{
    // leastKept is the number of entries that must be salvaged; 0 leaves the amount open. A row's
    // key and value take over 70 bytes, so a wiped leaf page costs fewer than 60 rows, within the
    // 100 that 1900 of 2000 allows. The last two rows change single header fields and leave the
    // tables whole, which checks that SQLite's other refusals are handled like damage.
    const struct
    {
        const char *name;
        QByteArray bytes;
        size_t leastKept;
    } damages[] = {
        {"garbage", garbage(), 0},
        {"truncated store", truncatedStore(), 0},
        {"zeroed", QByteArray(8192, '\0'), 0},
        {"store with a garbage header", garbage().left(100) + wholeStore().mid(100), 0},
        {"store with a zeroed page", storeWithAZeroedPage(), 1900},
        // SQLite calls it an unsupported file format, not a damaged file.
        {"store with a schema format number out of range", wholeStore().replace(44, 4, "\xff\xff\xff\xff"), 0},
        {"store whose header asks for a later SQLite to write it", wholeStore().replace(18, 1, "\x03"), 0},
    };

    for (const auto &damage : damages) {
        SCOPED_TRACE(damage.name);
        // Also stops the test if a builder could not make its store and returned nothing.
        ASSERT_GT(damage.bytes.size(), 4096);
        TempProfile profile;
        const QString path = storePath(profile);
        writeFile(path, damage.bytes);

        QString asidePath;
        {
            // Has to exist before the store, which logs the move while it is being constructed.
            LogCapture log;
            SettingsStore store(path);
            asidePath = store.setAsidePath();
            ASSERT_FALSE(asidePath.isEmpty());
            EXPECT_TRUE(LogCapture::contains("moved it to " + asidePath)) << qPrintable(LogCapture::lines().join('\n'));
            EXPECT_TRUE(asidePath.startsWith(path + ".unreadable-")) << qPrintable(asidePath);

            const std::map<QString, QString> kept = entriesOf(store);
            EXPECT_GE(kept.size(), damage.leastKept);
            // Salvage may lose entries but must not invent or alter any.
            EXPECT_EQ(strangeEntries(kept, manyEntries()), QStringList());
            store.setInteger("userMoneyKEY", 80);
            ASSERT_TRUE(store.synchronize());
        }
        // Compared once the fresh store has been written and closed, so neither the salvage nor
        // the later commit may have touched the copy.
        EXPECT_EQ(contents(asidePath), damage.bytes);
        SettingsStore reopened(path);
        // The replacement is a sound store, so opening it again must not set it aside in turn.
        EXPECT_EQ(reopened.setAsidePath(), QString());
        EXPECT_EQ(reopened.integerForKey("userMoneyKEY"), 80);
    }
}

// SQLite keeps no checksums: a flipped bit inside a value or a key reads as
// that changed row, and only a flip in the file's structure shows as damage.
// Either way the game starts, at most the flipped row differs, and a damaged
// page costs no more than the keys near it.
TEST(SettingsStoreDamage, ABitFlippedAnywhereCostsAtMostTheRowsNearIt)
{
    const QByteArray whole = wholeStore();
    const std::map<QString, QString> original = manyEntries();
    // A fixed seed, so that a failing flip comes back on the next run; the trace names its bit and
    // byte.
    QRandomGenerator random(20261213);
    int setAside = 0;
    for (int flip = 0; flip < 150; ++flip) {
        const auto position = random.bounded(whole.size());
        const int bit = random.bounded(8);
        SCOPED_TRACE(QStringLiteral("bit %1 of byte %2").arg(bit).arg(position).toStdString());
        QByteArray damaged = whole;
        // Flipping bit 3 of an 'x', for instance, turns 0x78 into 0x70, a 'p': the file stays well
        // formed and one value reads differently.
        damaged[position] = char(damaged[position] ^ (1 << bit));
        TempProfile profile;
        const QString path = storePath(profile);
        writeFile(path, damaged);

        LogCapture quiet;
        SettingsStore store(path);
        const std::map<QString, QString> found = entriesOf(store);
        // One flip can alter one row at most. The next check bounds the losses: at least 1900 of
        // the 2000 entries must be found.
        EXPECT_LE(strangeEntries(found, original).size(), 1);
        EXPECT_GE(found.size(), original.size() - 100);
        // Many flips leave a file SQLite reads without complaint, so being set aside is not
        // required. When it happens, the copy must hold the damaged bytes exactly.
        if (!store.setAsidePath().isEmpty()) {
            ++setAside;
            EXPECT_EQ(contents(store.setAsidePath()), damaged);
        }
        store.setInteger("userMoneyKEY", 80);
        EXPECT_TRUE(store.synchronize());
    }
    EXPECT_GT(setAside, 0) << "no flip reached the file's structure: the sample shows nothing";
}

// The files a killed game leaves: the store and its log (with the commits
// not yet moved into the store) and the log's index.
struct KilledStore
{
    QByteArray store, log, index;
};

KilledStore killedStore(const QString &key, qint32 value)
{
    TempProfile scratch;
    // Nothing is killed here: the files are read while the store is still open, before closing it
    // would move the log's commits into the main file and remove the log. The returned arrays are
    // filled before the store is destroyed.
    SettingsStore store(storePath(scratch));
    store.setInteger(key, value);
    store.synchronize();
    return {contents(storePath(scratch)), contents(storePath(scratch) + "-wal"),
            contents(storePath(scratch) + "-shm")};
}

// A log that went missing costs the commits it held, and SQLite cannot tell
// a log left from another copy of the store from the store's own: it replays
// it. Either way the game starts and saves, and no file is overwritten.
TEST(SettingsStoreDamage, AMissingOrStrangeLogNeverStopsTheGame)
{
    // The two copies use different keys, so the other one's log really holds foreign commits.
    const KilledStore mine = killedStore("userMoneyKEY", 350);
    const KilledStore other = killedStore("userScoreKEY", 9000);
    // Without a log of its own the cases below would show nothing; this also catches a commit that
    // failed while the files were made.
    ASSERT_FALSE(mine.log.isEmpty());
    // An empty log or index means that the file is not written at all.
    const struct
    {
        const char *name;
        QByteArray log, index;
    } cases[] = {
        {"log missing", {}, {}},
        {"log and index of another copy", other.log, other.index},
        {"log of another copy", other.log, {}},
        {"log cut short", mine.log.left(mine.log.size() / 2), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = storePath(profile);
        writeFile(path, mine.store);
        if (!c.log.isEmpty())
            writeFile(path + "-wal", c.log);
        if (!c.index.isEmpty())
            writeFile(path + "-shm", c.index);

        LogCapture quiet;
        SettingsStore store(path);
        // Either outcome is accepted, but a store that is set aside takes its log along unchanged.
        // In the first case there is no log, and an absent file reads as empty, which matches.
        if (!store.setAsidePath().isEmpty()) {
            EXPECT_EQ(contents(store.setAsidePath()), mine.store);
            EXPECT_EQ(contents(store.setAsidePath() + "-wal"), c.log);
        }
        // Differs from the 350 a replayed log could bring back, so reading 360 afterwards proves
        // that the new commit was saved.
        store.setInteger("userMoneyKEY", 360);
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(SettingsStore(path).integerForKey("userMoneyKEY"), 360);
    }
}

TEST(SettingsStoreDamage, SettingAsideNeverOverwritesAnEarlierCopy)
{
    TempProfile profile;
    const QString path = storePath(profile);
    // Whatever second the store picks for its name, an earlier copy already
    // sits under it.
    QStringList earlier;
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 3; ++second) {
        // The date pattern has to match the one the store uses for its names, or there would be no
        // collision to avoid. Three names cover a store that is opened up to two seconds after the
        // clock was read.
        earlier.append(path + ".unreadable-" + now.addSecs(second).toString("yyyyMMdd-HHmmss"));
        writeFile(earlier.last(), "earlier copy " + QByteArray::number(second));
    }
    writeFile(path, garbage());

    SettingsStore store(path);
    // With the plain name taken, the store has to find another one, and the moved bytes must be
    // under it.
    EXPECT_FALSE(earlier.contains(store.setAsidePath())) << qPrintable(store.setAsidePath());
    EXPECT_EQ(contents(store.setAsidePath()), garbage());
    for (int second = 0; second < 3; ++second)
        EXPECT_EQ(contents(earlier[second]), "earlier copy " + QByteArray::number(second));
}

// ---------------------------------------------------------------- schema

void runSql(const QString &path, const char *sql)
{
    // Opening creates the file if there is none, so this can alter an existing store or build one
    // from nothing. The connection is closed before returning, so a store opened next does not
    // share the file with it.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Gives -1 when the file cannot be opened or queried, and 0 for a database without a mark, which
// is SQLite's default. The statement is finalized before the close, which would otherwise be
// refused; finalizing a null one does nothing.
qint64 applicationIdOf(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    qint64 id = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        id = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return id;
}

// Stores this build wrote, and what a later version may make of them: each
// is read, and the player keeps their coins.
TEST(SettingsStoreSchema, EveryStoreOfTheGameIsReadWhateverItsVersion)
{
    // The SQL in later runs on the closed store and plays the newer version. A higher user_version
    // alone must not matter as long as the settings table can still be read.
    const struct
    {
        const char *name;
        const char *later;
    } cases[] = {
        {"as written", ""},
        {"a table added", "CREATE TABLE achievements_cache (id TEXT, shown INTEGER);"},
        {"a newer layout number", "PRAGMA user_version = 7; CREATE TABLE hints_log (key TEXT);"},
        {"a column added", "PRAGMA user_version = 2; ALTER TABLE settings ADD COLUMN changed_at TEXT;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = storePath(profile);
        {
            SettingsStore store(path);
            store.setInteger("userMoneyKEY", 480);
            ASSERT_TRUE(store.synchronize());
        }
        runSql(path, c.later);

        SettingsStore store(path);
        EXPECT_EQ(store.setAsidePath(), QString());
        EXPECT_EQ(store.integerForKey("userMoneyKEY"), 480);
        // Writing has to work too: with a fourth column in the table, an insert that gave three
        // values without naming their columns would fail.
        store.setInteger("userMoneyKEY", 482);
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(SettingsStore(path).integerForKey("userMoneyKEY"), 482);
    }
}

TEST(SettingsStoreSchema, AStoreOfTheFirstUnmarkedLayoutIsReadAndMarked)
{
    TempProfile profile;
    const QString path = storePath(profile);
    // The table is made by hand and no application_id is set, so the layout is all there is to
    // recognise the store by.
    runSql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO settings VALUES ('userMoneyKEY', 'int', 120);");
    ASSERT_EQ(applicationIdOf(path), 0);

    SettingsStore store(path);
    EXPECT_EQ(store.setAsidePath(), QString());
    EXPECT_EQ(store.integerForKey("userMoneyKEY"), 120);
    // Nothing was set or synchronized, so opening the store is what marks the file.
    EXPECT_NE(applicationIdOf(path), 0);
}

// A later version that keeps its settings some other way: this one cannot
// read them, so it plays without saving and leaves the file for that version.
TEST(SettingsStoreSchema, ANewerStoreThisVersionCannotReadIsLeftUntouched)
{
    TempProfile profile;
    const QString path = storePath(profile);
    {
        SettingsStore store(path);
        store.setInteger("userMoneyKEY", 300);
        ASSERT_TRUE(store.synchronize());
    }
    // The file keeps the game's mark but has no settings table any more. That sets it apart from
    // the stores above, which have a newer number and are still readable.
    runSql(path, "PRAGMA user_version = 9; ALTER TABLE settings RENAME TO settings_v9;");
    // Taken after the SQL has run, so the comparison at the end covers what this store does and
    // nothing else.
    const QByteArray before = contents(path);

    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(store.setAsidePath(), QString());
    EXPECT_TRUE(LogCapture::contains("newer version")) << qPrintable(LogCapture::lines().join('\n'));
    // The value can be set, but the commit has to report failure, so that a caller does not take
    // it for saved.
    store.setInteger("userMoneyKEY", 80);
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(contents(path), before);
}

// Files that are no settings store of the game's at all are set aside.
TEST(SettingsStoreSchema, AnotherProgramsFileIsMovedAsideUntouched)
{
    // Neither the mark nor the layout is enough alone: the third file has the right columns under
    // a foreign mark, the fourth the right mark but a column called kind instead of type. Only a
    // file with no mark may be recognised by its columns, as the unmarked layout above is.
    const struct
    {
        const char *name;
        const char *sql;
    } cases[] = {
        {"a table of the same name laid out otherwise",
         "CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('coins', 80);"},
        {"an unmarked file with another table", "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hi');"},
        {"another program's mark on our layout",
         "PRAGMA application_id = 1234; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
         " value) WITHOUT ROWID; INSERT INTO settings VALUES ('userMoneyKEY', 'int', 9000);"},
        {"our mark on a table laid out otherwise",
         "PRAGMA application_id = 1364348499; PRAGMA user_version = 1; CREATE TABLE settings (key TEXT PRIMARY KEY"
         " NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
         " INSERT INTO settings VALUES ('userMoneyKEY', 'int', 9000);"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = storePath(profile);
        runSql(path, c.sql);
        const QByteArray original = contents(path);

        SettingsStore store(path);
        ASSERT_FALSE(store.setAsidePath().isEmpty());
        EXPECT_EQ(contents(store.setAsidePath()), original);
        // Nothing is taken over from a foreign file, unlike a damaged store: the third one holds a
        // readable balance of 9000, and the player still starts from 0.
        EXPECT_EQ(store.integerForKey("userMoneyKEY"), 0);
        store.setInteger("userMoneyKEY", 80);
        EXPECT_TRUE(store.synchronize());
    }
}

TEST(SettingsStoreDamage, EmptyFileIsAnEmptyStore)
{
    TempProfile profile;
    const QString path = storePath(profile);
    // SQLite takes a file of no bytes for a new database, so there is nothing to set aside. The
    // 8192 zero bytes in the damage test are another matter, being content without a valid header.
    writeFile(path, QByteArray());
    SettingsStore store(path);
    EXPECT_EQ(store.setAsidePath(), QString());
    store.setBool("hasRunAppOnceKey", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_TRUE(SettingsStore(path).boolForKey("hasRunAppOnceKey"));
}

} // namespace
