/*
 * Runs the defaults command inside the test process, through string streams, and checks its exit
 * code, output, error text and the settings file it leaves behind. Table rows that write, or try
 * to, get a fresh TempProfile each, so no key from an earlier row can satisfy a later one. What a
 * write did is judged twice: through a separate SettingsStore on the profile's file, and by a
 * second run of the command. The last test runs the real program as another process instead, while
 * a store object here has the same file open with a write of its own pending.
 */
#include "DefaultsCommand.h"

#include "Profile.h"
#include "QuorrinRun.h"
#include "SettingsStore.h"
#include "TempProfile.h"


#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int exitCode;
    QString out;
    QString err;
};

// Runs the command in this process against the given profile folder.
Outcome runDefaults(const TempProfile &profile, const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int exitCode = DefaultsCommand(Profile(profile.path())).run(arguments, outStream, errStream);
    // Flushing before the return copies the strings guarantees that they hold all the command
    // wrote, with nothing left in a stream's buffer.
    outStream.flush();
    errStream.flush();
    return {exitCode, out, err};
}

QString storePath(const TempProfile &profile)
{
    return profile.file(SettingsStore::fileNameInProfile());
}

struct WriteCase
{
    QStringList write;
    SettingsStore::Value stored;
    const char *printed;
};

TEST(DefaultsCommand, WritesEachTypeAndReadsItBack)
{
    // The integer rows sit on both ends of the 32-bit range. 0.1 has no exact float, so the stored
    // value is the nearest float widened to double, about 0.10000000149, while a read prints the
    // short 0.1; -312.25 is exact and needs no such care. The date must keep its milliseconds and
    // its +02:00 offset.
    const WriteCase cases[] = {
        {{"write", "hasRunAppOnceKey", "-bool", "YES"}, true, "true"},
        {{"write", "Pack2UnlockedKEY", "-bool", "0"}, false, "false"},
        {{"write", "userMoneyKEY", "-int", "-2147483648"}, std::numeric_limits<qint32>::min(), "-2147483648"},
        {{"write", "userScoreKEY", "-int", "2147483647"}, std::numeric_limits<qint32>::max(), "2147483647"},
        {{"write", "originalScrollviewPos", "-float", "0.1"}, double(0.1f), "0.1"},
        {{"write", "originalScrollviewPos", "-float", "-312.25"}, -312.25, "-312.25"},
        {{"write", "story1page0word3letter0", "-string", "a = b"}, QStringLiteral("a = b"), "a = b"},
        {{"write", "ZolvaneFirstUsed", "-date", "2013-04-02T21:05:07.250+02:00"},
         QDateTime::fromString("2013-04-02T21:05:07.250+02:00", Qt::ISODateWithMs),
         "2013-04-02T21:05:07.250+02:00"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.write.join(' ')));
        TempProfile profile;
        const Outcome written = runDefaults(profile, c.write);
        EXPECT_EQ(written.exitCode, DefaultsCommand::Success) << qPrintable(written.err);
        EXPECT_EQ(written.out, QString());

        const QString key = c.write.at(1);
        // The command has already returned, so a store opened here finds the value only if the
        // command left it in the profile.
        EXPECT_EQ(SettingsStore(storePath(profile)).valueForKey(key), c.stored);
        const Outcome read = runDefaults(profile, {"read", key});
        EXPECT_EQ(read.exitCode, DefaultsCommand::Success);
        // Reading one key prints the bare value and a newline, without the "key = " that the full
        // listing puts in front.
        EXPECT_EQ(read.out, QString::fromUtf8(c.printed) + '\n');
    }
}

TEST(DefaultsCommand, ReadListsEveryKeySorted)
{
    TempProfile profile;
    {
        // The block ends this store's life before the command opens the same file. Keys are set
        // with userMoneyKEY first, so the expected listing cannot come from the order of
        // insertion.
        SettingsStore store(storePath(profile));
        store.setInteger("userMoneyKEY", 80);
        store.setBool("Pack1UnlockedKEY", true);
        store.setFloat("originalScrollviewPos", 12.5f);
        store.setString("note", "two words");
        ASSERT_TRUE(store.synchronize());
    }
    const Outcome outcome = runDefaults(profile, {"read"});
    EXPECT_EQ(outcome.exitCode, DefaultsCommand::Success);
    // The order goes by character code: capital P (80) comes before small n (110), so
    // Pack1UnlockedKEY leads. An order that ignored case would put it third.
    EXPECT_EQ(outcome.out, QStringLiteral("Pack1UnlockedKEY = true\n"
                                          "note = two words\n"
                                          "originalScrollviewPos = 12.5\n"
                                          "userMoneyKEY = 80\n"));
}

TEST(DefaultsCommand, DeleteRemovesAKey)
{
    TempProfile profile;
    ASSERT_EQ(runDefaults(profile, {"write", "userMoneyKEY", "-int", "80"}).exitCode, 0);
    // A second key shows that delete takes away the named key and leaves its neighbour alone.
    ASSERT_EQ(runDefaults(profile, {"write", "userScoreKEY", "-int", "3"}).exitCode, 0);
    const Outcome deleted = runDefaults(profile, {"delete", "userMoneyKEY"});
    EXPECT_EQ(deleted.exitCode, DefaultsCommand::Success) << qPrintable(deleted.err);

    SettingsStore store(storePath(profile));
    EXPECT_EQ(store.valueForKey("userMoneyKEY"), std::nullopt);
    EXPECT_EQ(store.integerForKey("userScoreKEY"), 3);
}

TEST(DefaultsCommand, AbsentKeysFail)
{
    TempProfile profile;
    // Both rows share one profile on purpose: if the failed read created the key, the delete after
    // it would succeed and the test would fail.
    for (const QStringList &arguments : {QStringList{"read", "userMoneyKEY"}, QStringList{"delete", "userMoneyKEY"}}) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        const Outcome outcome = runDefaults(profile, arguments);
        EXPECT_EQ(outcome.exitCode, DefaultsCommand::Failure);
        EXPECT_EQ(outcome.out, QString());
        EXPECT_TRUE(outcome.err.contains("no key userMoneyKEY")) << qPrintable(outcome.err);
    }
}

TEST(DefaultsCommand, BadValuesAreRejectedAndNothingIsWritten)
{
    // 2147483648 and -2147483649 lie one step beyond each end of the accepted range, and 1e39 is
    // above the largest float, about 3.4e38. "12abc" starts with a good number, so the whole text
    // has to parse, not just its beginning.
    const QStringList cases[] = {
        {"write", "k", "-bool", "maybe"},
        {"write", "k", "-int", "12abc"},
        {"write", "k", "-int", "2147483648"},
        {"write", "k", "-int", "-2147483649"},
        {"write", "k", "-int", "1.5"},
        {"write", "k", "-float", "nan"},
        {"write", "k", "-float", "1e39"},
        {"write", "k", "-float", ""},
        {"write", "k", "-date", "yesterday"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        TempProfile profile;
        const Outcome outcome = runDefaults(profile, arguments);
        EXPECT_EQ(outcome.exitCode, DefaultsCommand::UsageError);
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("not a"))) << qPrintable(outcome.err);
        EXPECT_TRUE(outcome.err.contains(arguments.last())) << qPrintable(outcome.err);
        EXPECT_EQ(SettingsStore(storePath(profile)).valueForKey("k"), std::nullopt);
    }
}

TEST(DefaultsCommand, MalformedCommandsPrintUsage)
{
    // These rows are wrong in shape: a missing or surplus argument, an unknown word or an unknown
    // type. They share the exit code of a bad value, but are answered with the usage text instead
    // of a message about the value.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"read", "a", "b"},
        {"write", "k", "-int"},
        {"write", "k", "-long", "5"},
        {"write", "k", "5"},
        {"delete"},
        {"delete", "a", "b"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        TempProfile profile;
        const Outcome outcome = runDefaults(profile, arguments);
        EXPECT_EQ(outcome.exitCode, DefaultsCommand::UsageError);
        EXPECT_TRUE(outcome.err.startsWith(QStringLiteral("usage: "))) << qPrintable(outcome.err);
        EXPECT_EQ(outcome.out, QString());
    }
}

// The real program, in its own process, changes the store while this process
// (standing in for the running game) has the same file open.
TEST(DefaultsCommand, WorksWhileTheGameHasTheStoreOpen)
{
    TempProfile profile;
    SettingsStore game(storePath(profile));
    game.setInteger("userMoneyKEY", 80);
    ASSERT_TRUE(game.synchronize());
    game.setInteger("userScoreKEY", 7); // the game's own write, still pending

    auto quorrin = [&](const QStringList &arguments) {
        return runQuorrin(QStringList{"--profile", profile.path(), "defaults"} + arguments);
    };
    const QuorrinRun written = quorrin({"write", "userMoneyKEY", "-int", "5000"});
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.err);
    const QuorrinRun read = quorrin({"read", "userMoneyKEY"});
    EXPECT_EQ(read.exitCode, 0) << qPrintable(read.err);
    EXPECT_EQ(read.out, QStringLiteral("5000\n"));

    // This object itself set 80, so 5000 here means it took up the other process's change without
    // being reopened. The pending 7 must survive that.
    EXPECT_EQ(game.integerForKey("userMoneyKEY"), 5000);
    EXPECT_EQ(game.integerForKey("userScoreKEY"), 7);
    // Saving has to merge the pending key into the file. Writing back this object's older picture
    // whole would turn 5000 into 80 again, which the listing below would show.
    ASSERT_TRUE(game.synchronize());
    const QuorrinRun all = quorrin({"read"});
    EXPECT_EQ(all.out, QStringLiteral("userMoneyKEY = 5000\nuserScoreKEY = 7\n"));
}

} // namespace
