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

CheckRun packsCheck(const QStringList &arguments, const QStringList &options = {})
{
    QProcess quorrin;
    quorrin.start(QStringLiteral(QUORRIN_EXECUTABLE),
                  options + QStringList{QStringLiteral("packs"), QStringLiteral("check")} + arguments);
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
    EXPECT_TRUE(run.output.startsWith(QLatin1String("Checking the shipped story packs\n")));
}

// The check says which folder it read: the one named, else the one the game
// would play with --packs.
TEST(PacksCheckCommand, NamesTheFolderItChecks)
{
    const QString broken = fixturePath(QStringLiteral("broken"));
    const QString packs = fixturePath(QStringLiteral("packs"));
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
        const CheckRun run = packsCheck(c.arguments, c.options);
        EXPECT_TRUE(run.output.startsWith(QStringLiteral("Checking %1\n").arg(c.checked))) << run.output.toStdString();
    }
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
