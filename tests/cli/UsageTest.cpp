#include "AppIdentity.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "RunningGame.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"


#include <gtest/gtest.h>

namespace {

TEST(Usage, HelpVersionAndUnknownOptionsNeedNoDisplay)
{
    const QString usage = QStringLiteral("usage: quorrin [--profile DIR]");
    const QString version = QStringLiteral("quorrin %1\n").arg(AppIdentity::version);
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString out;    // what stdout begins with
        QString err;    // what stderr begins with
    } cases[] = {
        {{"--help"}, 0, usage, {}},
        {{"-h"}, 0, usage, {}},
        {{"help"}, 0, usage, {}},
        {{"--version"}, 0, version, {}},
        // Qt's options are Qt's, even where no window is drawn.
        {{"-style", "fusion", "--version"}, 0, version, {}},
        {{"--reverse", "-qwindowtitle", "Stories", "--help"}, 0, usage, {}},
        {{"--frobnicate"}, 2, {}, QStringLiteral("quorrin: unknown option \"--frobnicate\"\n") + usage},
        {{"-x", "--help"}, 2, {}, QStringLiteral("quorrin: unknown option \"-x\"\n") + usage},
        {{"--profile", "/tmp", "-platform"}, 2, {}, QStringLiteral("quorrin: -platform needs a value\n") + usage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(QLatin1Char(' '))));
        const QuorrinRun run = runQuorrin(c.arguments, withoutADisplay(), 10000);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(c.out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(c.out)) << qPrintable(run.out);
        EXPECT_TRUE(c.err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(c.err)) << qPrintable(run.err);
    }
    // The usage names what it offers.
    const QString text = runQuorrin({QStringLiteral("--help")}, withoutADisplay(), 10000).out;
    for (const char *shown : {"--help", "--version", "--profile", "--device", "--packs", "defaults", "tour"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
}

// Without any display, the platform given as Qt's option (with two dashes,
// as Qt also reads it) is the one the game is drawn on; asked to end, it
// ends by itself and closes its store.
TEST(Usage, QtsPlatformOptionReachesQt)
{
    TempProfile profile;
    RunningGame::keepLookupsLocal(profile.path());
    RunningGame game(QStringLiteral(QUORRIN_EXECUTABLE),
                     {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("--profile"), profile.path()},
                     withoutADisplay());

    ASSERT_TRUE(game.reachesFirstScreen()) << qPrintable(game.log);
    EXPECT_TRUE(game.end()) << qPrintable(game.log);
    EXPECT_TRUE(game.log.contains(QLatin1String("Asked to end by SIGTERM"))) << qPrintable(game.log);
    EXPECT_EQ(SettingsStore(profile.file(SettingsStore::fileNameInProfile())).integerForKey(SettingsKeys::userMoney), 80);
}

} // namespace
