#include "CommandLine.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionsAreTakenOutWhereverTheyStand)
{
    const CommandLine line({QStringLiteral("defaults"), QStringLiteral("read"), QStringLiteral("--profile"),
                            QStringLiteral("/tmp/p"), QStringLiteral("--device=pad"), QStringLiteral("userMoneyKEY")});
    ASSERT_TRUE(line.isValid());
    EXPECT_EQ(line.profile, QStringLiteral("/tmp/p"));
    EXPECT_EQ(line.device, QStringLiteral("pad"));
    EXPECT_FALSE(line.packs);
    EXPECT_EQ(line.remaining, (QStringList{QStringLiteral("defaults"), QStringLiteral("read"), QStringLiteral("userMoneyKEY")}));
}

// Qt's own options, with one dash or two, with their values, are set apart
// for Qt, up to a command, whose arguments are its own; whatever else begins
// with a dash stays for the program to judge.
TEST(CommandLine, QtsOwnOptionsAreSetApartForQt)
{
    const struct
    {
        QStringList arguments;
        QStringList qtArguments;
        QStringList remaining;
    } cases[] = {
        {{"-platform", "offscreen", "--packs", "mine"}, {"-platform", "offscreen"}, {}},
        {{"--platform", "offscreen", "--help"}, {"-platform", "offscreen"}, {"--help"}},
        {{"-style=fusion", "--stylesheet", "page.qss", "-reverse"}, {"-style=fusion", "-stylesheet", "page.qss", "-reverse"}, {}},
        {{"--qwindowgeometry", "320x568+0+0", "-display", ":92", "-qmljsdebugger=port:1234"},
         {"-qwindowgeometry", "320x568+0+0", "-display", ":92", "-qmljsdebugger=port:1234"}, {}},
        {{"-reverse", "defaults", "write", "k", "-string", "-reverse"}, {"-reverse"},
         {"defaults", "write", "k", "-string", "-reverse"}},
        {{"-platformtheme", "gtk3", "--frobnicate", "-x"}, {"-platformtheme", "gtk3"}, {"--frobnicate", "-x"}},
        {{"-styles", "-platforms", "x"}, {}, {"-styles", "-platforms", "x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(QLatin1Char(' '))));
        const CommandLine line(c.arguments);
        ASSERT_TRUE(line.isValid()) << qPrintable(line.errorMessage());
        EXPECT_EQ(line.qtArguments, c.qtArguments);
        EXPECT_EQ(line.remaining, c.remaining);
    }
}

TEST(CommandLine, MistakesAreSaid)
{
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{QStringLiteral("--profile")}, "--profile needs a value"},
        {{QStringLiteral("--device"), QStringLiteral("watch")}, "--device takes phone or pad, not \"watch\""},
        {{QStringLiteral("--help"), QStringLiteral("--platform")}, "-platform needs a value"},
    };
    for (const auto &c : cases) {
        const CommandLine line(c.arguments);
        EXPECT_FALSE(line.isValid());
        EXPECT_EQ(line.errorMessage(), QLatin1String(c.message));
    }
}

} // namespace
