#include "Bundle.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "PackChecker.h"
#include "QStringPrinter.h"
#include "StoryPack.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

// A pipe or a device in an author's folder under a pack's name is that
// pack, and it is refused: the game leaves the pack out and says why, rather
// than hang on it or put the shipped pack in its place unsaid, and the
// check names it for the author.
TEST(PackFileKinds, APackThatIsNoRegularFileIsLeftOutAndNamed)
{
    for (const NotAFile &kind : notAFileKinds()) {
        SCOPED_TRACE(kind.name);
        TempProfile author;
        ASSERT_TRUE(kind.plant(author.file(QStringLiteral("storiesData1.plist"))));
        Bundle bundle = Bundle::shipped();
        bundle.prependFolder(author.path(), StoryPack::resourceFileNames());

        LogCapture log;
        EXPECT_FALSE(StoryPack::load(1, bundle));
        const QString leftOut = QStringLiteral("Story pack storiesData1.plist is left out: ") + kind.description;
        EXPECT_TRUE(LogCapture::contains(leftOut)) << qPrintable(LogCapture::lines().join(QLatin1Char('\n')));
        EXPECT_TRUE(StoryPack::load(2, bundle)) << "the packs it does not replace are the shipped ones";

        const PackChecker::Report report = PackChecker(SpellingPairs::shipped()).checkFolder(author.path());
        ASSERT_EQ(report.packs.size(), 1);
        ASSERT_EQ(report.packs.first().problems.size(), 1);
        EXPECT_EQ(report.packs.first().problems.first().file, QStringLiteral("storiesData1.plist"));
        EXPECT_EQ(report.packs.first().problems.first().message,
                  QStringLiteral("the game leaves this pack out: ") + kind.description);
    }
}

} // namespace
