#include "Bundle.h"
#include "StoryPack.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(StoryPack, LoadsXmlAndBinaryPacksInPlayOrder)
{
    const Bundle bundle({fixturePath(QStringLiteral("packs"))});
    const std::optional<StoryPack> first = StoryPack::load(1, bundle);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->record(0).story(), QLatin1String("The cat sat on the `mat` and watched the `rain`."));
    EXPECT_EQ(first->record(0).answer(2), QLatin1String("rain"));
    EXPECT_EQ(first->record(0).entryCount(), 3);

    const std::optional<StoryPack> second = StoryPack::load(2, bundle);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->record(0).answer(1), QLatin1String("red"));
    EXPECT_EQ(second->record(1).entryCount(), 1);
}

TEST(StoryPack, MissingPackIsNone)
{
    const Bundle bundle({fixturePath(QStringLiteral("packs"))});
    EXPECT_FALSE(StoryPack::load(4, bundle));
    EXPECT_TRUE(StoryPack::load(1, bundle)->record(99).isEmpty());
}

TEST(StoryPack, UnreadableFilesAreMissingWithOneLineNamingTheFile)
{
    const Bundle bundle({fixturePath(QStringLiteral("broken"))});
    for (int pack : {1, 2}) {
        LogCapture log;
        EXPECT_FALSE(StoryPack::load(pack, bundle)) << "pack " << pack;
        ASSERT_EQ(LogCapture::lines().size(), 1);
        EXPECT_TRUE(LogCapture::lines().first().contains(StoryPack::resourceName(pack) + QStringLiteral(".plist")));
    }
}

TEST(StoryPack, RecordsThatAreNotDictionariesOfStringsAreEmpty)
{
    LogCapture log;
    const std::optional<StoryPack> pack = StoryPack::load(3, Bundle({fixturePath(QStringLiteral("broken"))}));
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->count(), 4);
    EXPECT_EQ(pack->record(0).answer(1), QLatin1String("one"));
    EXPECT_TRUE(pack->record(1).isEmpty());
    EXPECT_TRUE(pack->record(2).isEmpty());
    EXPECT_EQ(pack->record(3).answer(1), QLatin1String("two"));
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().first().contains(QLatin1String("storiesData3.plist")));
}

TEST(StoryPack, ANameIsNeverAPath)
{
    const Bundle bundle({fixturePath(QStringLiteral("packs"))});
    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("../broken/storiesData1"), QStringLiteral("plist")).isEmpty());
}

} // namespace
