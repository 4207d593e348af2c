#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CheckRun
{
    int exitCode;
    QString output;
};

CheckRun packsCheck(const QStringList &arguments)
{
    QProcess quorrin;
    quorrin.start(QStringLiteral(QUORRIN_EXECUTABLE), QStringList{QStringLiteral("packs"), QStringLiteral("check")} + arguments);
    if (!quorrin.waitForFinished(30000))
        return {-1, {}};
    return {quorrin.exitCode(), QString::fromUtf8(quorrin.readAllStandardOutput())};
}

TEST(PacksCheckCommand, TheShippedPacksAreReadyToPlay)
{
    const CheckRun run = packsCheck({});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    for (int pack = 1; pack <= 5; ++pack)
        EXPECT_TRUE(run.output.contains(QStringLiteral("storiesData%1.plist: ").arg(pack))) << pack;
    EXPECT_TRUE(run.output.contains(QLatin1String("Every pack is ready to play.")));
}

TEST(PacksCheckCommand, BrokenPacksFailWithEveryProblemNamed)
{
    const CheckRun run = packsCheck({fixturePath(QStringLiteral("broken"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QLatin1String("storiesData1.plist: 0 stories, 0 blanks, 1 problem\n"
                                                  "  the game leaves this pack out: it is not a property list")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("  story 2: is not a dictionary of strings")));
    EXPECT_TRUE(run.output.contains(QLatin1String("4 problems to fix.")));
}

TEST(PacksCheckCommand, AFolderWithoutPacksIsAProblem)
{
    TempProfile empty;
    const CheckRun run = packsCheck({empty.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QLatin1String("holds no story packs")));
}

} // namespace
