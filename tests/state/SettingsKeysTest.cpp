/*
 * Pins the exact text of the keys that settings are saved under. Changing one would leave values
 * already saved under the old text unread.
 */
#include "SettingsKeys.h"

#include <gtest/gtest.h>

namespace {

struct ProgressKeyCase
{
    int pack, story, blank;
    const char *expected;
};

TEST(SettingsKeys, ProgressKeysNamePackStoryAndBlank)
{
    // Stories count from 0 and blanks from 1. Numbers are written without padding, so blanks 1 and
    // 12 differ only by the last digit.
    const ProgressKeyCase cases[] = {
        {1, 0, 1, "gameProgressionPack1Story0Label1"},
        {1, 0, 12, "gameProgressionPack1Story0Label12"},
        {3, 11, 2, "gameProgressionPack3Story11Label2"},
        {2, 0, 1, "gameProgressionPack2Story0Label1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsKeys::progressKey(c.pack, c.story, c.blank), QLatin1String(c.expected));
}

TEST(SettingsKeys, NumberedKeys)
{
    EXPECT_EQ(SettingsKeys::packIsComplete(1), QLatin1String("Pack1isComplete"));
    EXPECT_EQ(SettingsKeys::packUnlocked(2), QLatin1String("Pack2UnlockedKEY"));
    EXPECT_EQ(SettingsKeys::packStoryCompletion(1, 24), QLatin1String("Pack1Story24CompletionKey"));
    EXPECT_EQ(SettingsKeys::revealedLetter(1, 0, QStringLiteral("word3"), 0),
              QLatin1String("story1page0word3letter0"));
}

} // namespace
