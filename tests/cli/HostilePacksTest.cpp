/*
 * Writes the packs of HostilePack::all() into temporary folders and runs the real program on them
 * in two ways. The check command gets one pack at a time and must report it as a problem; the game
 * gets up to five at once through --packs and must still reach its first screen. Both must give
 * the refusal text that each HostilePack carries.
 */
#include "HostilePack.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "RunningGame.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Returns void because gtest's fatal assertions leave a function by a plain return. Such a failure
// ends this helper, and the caller goes on.
void writePack(const TempProfile &folder, int pack, const QByteArray &bytes)
{
    QFile file(folder.file(QStringLiteral("storiesData%1.plist").arg(pack)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The check reads each pack as the game does, and names each of these a
// problem rather than crashing or running for minutes.
TEST(HostilePacks, TheCheckNamesEachAProblem)
{
    for (const HostilePack &hostile : HostilePack::all()) {
        SCOPED_TRACE(hostile.name);
        TempProfile folder;
        writePack(folder, 1, hostile.bytes);
        const QuorrinRun run = runQuorrin({QStringLiteral("packs"), QStringLiteral("check"), folder.path()});
        EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
        EXPECT_TRUE(run.out.contains(QLatin1String("storiesData1.plist: 0 stories, 0 blanks, 1 problem\n"
                                                   "  the game leaves this pack out: ")))
            << qPrintable(run.out);
        EXPECT_TRUE(run.out.contains(hostile.refusal)) << qPrintable(run.out);
    }
}

// Played with --packs, the game leaves them out as it leaves out a missing
// pack, saying why, and starts as ever.
TEST(HostilePacks, TheGameLeavesThemOutAndStarts)
{
    const QList<HostilePack> hostile = HostilePack::all();
    constexpr int packCount = 5;
    // Packs are dealt out in groups of five. Twelve of them would start groups at 0, 5 and 10, the
    // last holding qMin(5, 2) = 2. Files are numbered from 1 in each group, so pack 3 of the
    // second group is element 5 + 3 - 1 = 7.
    for (qsizetype first = 0; first < hostile.size(); first += packCount) {
        TempProfile packs;
        const qsizetype count = qMin<qsizetype>(packCount, hostile.size() - first);
        for (int pack = 1; pack <= count; ++pack)
            writePack(packs, pack, hostile.at(first + pack - 1).bytes);
        TempProfile profile;
        RunningGame::keepLookupsLocal(profile.path());
        RunningGame game(QStringLiteral(QUORRIN_EXECUTABLE),
                         {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("--profile"),
                          profile.path(), QStringLiteral("--packs"), packs.path()},
                         withoutADisplay());

        ASSERT_TRUE(game.reachesFirstScreen()) << qPrintable(game.log);
        EXPECT_TRUE(game.end()) << qPrintable(game.log);
        for (int pack = 1; pack <= count; ++pack) {
            const HostilePack &played = hostile.at(first + pack - 1);
            EXPECT_TRUE(game.log.contains(QStringLiteral("Story pack storiesData%1.plist is left out: ").arg(pack)))
                << played.name << "\n" << qPrintable(game.log);
            EXPECT_TRUE(game.log.contains(played.refusal)) << played.name;
        }
    }
}

} // namespace
