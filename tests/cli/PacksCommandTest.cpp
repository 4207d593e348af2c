/*
 * Runs the packs check command as a separate process and compares its exit code and report with
 * what a pack author should see. The folders are the shipped packs, prepared fixtures or an empty
 * temporary one. The exit code is 0 when the packs can be played, even with warnings, and 1 when
 * there is a problem or when --strict turns a warning into one.
 */
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "TempProfile.h"


#include <gtest/gtest.h>

namespace {

// Puts options before the words "packs check" and arguments after them, so a test can pass --packs
// to the program as a whole and a folder or --strict to the command itself.
QuorrinRun packsCheck(const QStringList &arguments, const QStringList &options = {})
{
    return runQuorrin(options + QStringList{QStringLiteral("packs"), QStringLiteral("check")} + arguments);
}

// Even --strict: no answer of the shipped stories has a rival a player
// would type as readily.
TEST(PacksCheckCommand, TheShippedPacksAreReadyToPlay)
{
    // With neither a folder nor --packs the check reads the shipped packs, which the first line of
    // its report confirms.
    const QuorrinRun run = packsCheck({QStringLiteral("--strict")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    // Each pack is looked for by name, so one that was skipped cannot hide behind the good
    // verdict.
    for (int pack = 1; pack <= 5; ++pack)
        EXPECT_TRUE(run.out.contains(QStringLiteral("storiesData%1.plist: ").arg(pack))) << pack;
    EXPECT_TRUE(run.out.contains(QLatin1String("Every pack is ready to play.")));
    EXPECT_TRUE(run.out.startsWith(QLatin1String("Checking the shipped story packs\n")));
}

// The check says which folder it read: the one named, else the one the game
// would play with --packs.
TEST(PacksCheckCommand, NamesTheFolderItChecks)
{
    const QString broken = fixturePath(QStringLiteral("broken"));
    const QString packs = fixturePath(QStringLiteral("packs"));
    // The first row gives only --packs; the second gives both, and the folder named as an argument
    // wins. The exit code is left out, since this test is about the first line of the report only.
    const struct
    {
        QStringList arguments;
        QStringList options;
        QString checked;
    } cases[] = {
        {{}, {QStringLiteral("--packs"), broken}, broken},
        {{packs}, {QStringLiteral("--packs"), broken}, packs},
    };
    for (const auto &c : cases) {
        const QuorrinRun run = packsCheck(c.arguments, c.options);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Checking %1\n").arg(c.checked))) << run.out.toStdString();
    }
}

TEST(PacksCheckCommand, BrokenPacksFailWithEveryProblemNamed)
{
    const QuorrinRun run = packsCheck({fixturePath(QStringLiteral("broken"))});
    EXPECT_EQ(run.exitCode, 1);
    // A pack that cannot be read at all counts as a single problem, with no stories or blanks.
    EXPECT_TRUE(run.out.contains(QLatin1String("storiesData1.plist: 0 stories, 0 blanks, 1 problem\n"
                                                  "  the game leaves this pack out: it is not a property list")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("  story 2: is not a dictionary of strings")));
    // Its answers "one" and "two" are numbers a player may type in digits.
    EXPECT_TRUE(run.out.contains(QLatin1String("4 problems to fix, and 2 warnings to consider.")));
}

// Warnings are for the author to weigh, unless --strict makes them problems.
TEST(PacksCheckCommand, WarningsFailOnlyWhenStrict)
{
    const QString rivals = fixturePath(QStringLiteral("rivals"));
    const QString warnings = QStringLiteral("storiesData1.plist: 2 stories, 4 blanks, 1 warning\n"
                                            "  story 2: warning: the answer to blank 2, \"gray\", is spelled differently "
                                            "in American and British English (gray, grey); a player may type either\n");
    // The last two rows differ only in word order: --strict must work before the folder as well as
    // after it.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString verdict;
    } cases[] = {
        {{rivals}, 0, QStringLiteral("Every pack is ready to play, with 1 warning to consider.\n")},
        {{QStringLiteral("--strict"), rivals}, 1, QStringLiteral("1 warning to fix (--strict).\n")},
        {{rivals, QStringLiteral("--strict")}, 1, QStringLiteral("1 warning to fix (--strict).\n")},
    };
    for (const auto &c : cases) {
        const QuorrinRun run = packsCheck(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString();
        // Matching the joined text at the end of the output allows nothing between the warning and
        // the verdict, or after it. The warning reads the same in each row; only the verdict and
        // the exit code change.
        EXPECT_TRUE(run.out.endsWith(warnings + c.verdict)) << run.out.toStdString();
    }
}

TEST(PacksCheckCommand, AFolderWithoutPacksIsAProblem)
{
    // The folder exists and is merely empty, so a check that found nothing wrong because it found
    // nothing to read would fail here.
    TempProfile empty;
    const QuorrinRun run = packsCheck({empty.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QLatin1String("holds no story packs")));
}

} // namespace
