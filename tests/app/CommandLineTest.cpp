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

TEST(CommandLine, QtsOwnOptionsAreLeftForQt)
{
    const CommandLine line({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--packs"), QStringLiteral("mine")});
    EXPECT_EQ(line.packs, QStringLiteral("mine"));
    EXPECT_EQ(line.remaining, (QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}));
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
    };
    for (const auto &c : cases) {
        const CommandLine line(c.arguments);
        EXPECT_FALSE(line.isValid());
        EXPECT_EQ(line.errorMessage(), QLatin1String(c.message));
    }
}

} // namespace
