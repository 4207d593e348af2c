#include "Bundle.h"
#include "HostilePack.h"
#include "PackLimits.h"
#include "StoryPack.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A folder of the game's packs holding one, as storiesData1.plist.
class OnePackFolder
{
public:
    // The file name is built from StoryPack's own resource name for pack 1, so the folder always
    // holds the file that load(1) looks for.
    explicit OnePackFolder(const QByteArray &pack)
    {
        QFile file(folder.file(StoryPack::resourceName(1) + QStringLiteral(".plist")));
        if (file.open(QIODevice::WriteOnly))
            file.write(pack);
    }
    // The bundle is given just this folder, and its path is only good while this object lives, so
    // tests keep the folder in a variable.
    Bundle bundle() const { return Bundle({folder.path()}); }

private:
    TempProfile folder;
};

TEST(StoryPack, LoadsXmlAndBinaryPacksInPlayOrder)
{
    const Bundle bundle({fixturePath(QStringLiteral("packs"))});
    const std::optional<StoryPack> first = StoryPack::load(1, bundle);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->record(0).story(), QLatin1String("The cat sat on the `mat` and watched the `rain`."));
    EXPECT_EQ(first->record(0).answer(2), QLatin1String("rain"));
    // The story text counts as an entry too: with two answers that makes 3, and a story without
    // blanks, as in the second pack, has 1.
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
    // An index past the end gives an empty record, so callers can ask for a story without checking
    // the count first.
    EXPECT_TRUE(StoryPack::load(1, bundle)->record(99).isEmpty());
}

TEST(StoryPack, UnreadableFilesAreMissingWithOneLineNamingTheFile)
{
    const Bundle bundle({fixturePath(QStringLiteral("broken"))});
    for (int pack : {1, 2}) {
        // Made anew in each pass, so that the single line counted below belongs to this pack
        // alone.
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
    // Both bad records stay in the list as empty ones, which is why the good story after them is
    // still found at index 3. They share one log line, which names the file.
    EXPECT_TRUE(pack->record(2).isEmpty());
    EXPECT_EQ(pack->record(3).answer(1), QLatin1String("two"));
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().first().contains(QLatin1String("storiesData3.plist")));
}

TEST(StoryPack, ANameIsNeverAPath)
{
    const Bundle bundle({fixturePath(QStringLiteral("packs"))});
    // The file named here lies in the fixture folder next to this one, so a lookup that followed
    // the ".." would find it.
    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("../broken/storiesData1"), QStringLiteral("plist")).isEmpty());
}

// A pack beyond the pack limits is left out as an unreadable one is, in
// moments and in one line naming it and saying why.
TEST(StoryPack, HostilePacksAreLeftOutWithOneLineSayingWhy)
{
    for (const HostilePack &hostile : HostilePack::all()) {
        SCOPED_TRACE(hostile.name);
        const OnePackFolder folder(hostile.bytes);
        LogCapture log;
        EXPECT_FALSE(StoryPack::load(1, folder.bundle()));
        ASSERT_EQ(LogCapture::lines().size(), 1);
        EXPECT_TRUE(LogCapture::lines().first().contains(QLatin1String("Story pack storiesData1.plist is left out:")));
        EXPECT_TRUE(LogCapture::lines().first().contains(hostile.refusal)) << qPrintable(LogCapture::lines().first());
    }
}

// A story too large to play is shown empty, as a record that is not a
// dictionary of strings is, so the stories after it keep their places (and
// the progress saved under them).
TEST(StoryPack, AStoryTooLargeToPlayIsShownEmptyAndTheOthersPlay)
{
    const QByteArray fine =
        "<dict><key>Story</key><string>A `cat`.</string><key>word1</key><string>cat</string></dict>";
    // One character over the limit, so 20001 with the limit of 20000 that the message below
    // quotes.
    const QByteArray tooLong = "<dict><key>Story</key><string>" + QByteArray(PackLimits::maxTextLength + 1, 'x')
                               + "</string></dict>";
    const OnePackFolder folder(HostilePack::xml("<array>" + fine + tooLong + fine + "</array>"));
    LogCapture log;
    const std::optional<StoryPack> pack = StoryPack::load(1, folder.bundle());
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->count(), 3);
    EXPECT_EQ(pack->record(0).answer(1), QLatin1String("cat"));
    EXPECT_TRUE(pack->record(1).isEmpty());
    EXPECT_EQ(pack->record(2).answer(1), QLatin1String("cat"));
    ASSERT_EQ(LogCapture::lines().size(), 1);
    // The whole line is compared: it has to give the story's index, counted from 0, and the size
    // that was too much, so an author can find the story.
    EXPECT_EQ(LogCapture::lines().first(),
              QStringLiteral("Story pack storiesData1.plist has a story too large to play, shown empty: index 1 "
                             "(its text is 20001 characters long; a story may have at most 20000)"));
}

struct UnbreakableCase
{
    const char *name;
    QString text;
    // The longest stretch with no place to break the line, when it is too
    // long; 0 when the story plays.
    qsizetype refusedStretch;
};

// A word longer than a line can hold makes the story too large to play, and
// only a place where the line may truly break ends a word: not a space that
// no break may follow (between numbers, before an exclamation mark) nor a
// space that does not break.
TEST(StoryPack, AStoryWithAWordNoLineCanHoldIsShownEmpty)
{
    const QString a60(60, QLatin1Char('a'));
    const QString b60(60, QLatin1Char('b'));
    const QString digits60(60, QLatin1Char('7'));
    const UnbreakableCase cases[] = {
        {"a word one letter too long", QString(PackLimits::maxWordLength + 1, QLatin1Char('x')), 101},
        {"a word as long as a word may be", QString(PackLimits::maxWordLength, QLatin1Char('x')), 0},
        {"two words and a space between", QStringLiteral("The cat ") + a60 + QLatin1Char(' ') + b60, 0},
        {"two words joined by a no-break space", a60 + QChar(0x00a0) + b60, 121},
        {"two numbers and a space between", digits60 + QLatin1Char(' ') + digits60, 121},
        {"a word, a space, then exclamation marks", a60 + QStringLiteral(" !") + QString(60, QLatin1Char('!')), 122},
        {"a word, then a bracket and a space before the next", a60 + QStringLiteral(" ( ") + b60, 0},
    };
    for (const UnbreakableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray story = "<dict><key>Story</key><string>" + c.text.toUtf8() + "</string></dict>";
        const OnePackFolder folder(HostilePack::xml("<array>" + story + "</array>"));
        LogCapture log;
        const std::optional<StoryPack> pack = StoryPack::load(1, folder.bundle());
        ASSERT_TRUE(pack);
        ASSERT_EQ(pack->count(), 1);
        EXPECT_EQ(pack->record(0).isEmpty(), c.refusedStretch > 0);
        if (c.refusedStretch > 0) {
            ASSERT_EQ(LogCapture::lines().size(), 1);
            EXPECT_TRUE(LogCapture::lines().first().contains(
                QStringLiteral("its text has %1 characters with no place to break the line").arg(c.refusedStretch)))
                << qPrintable(LogCapture::lines().first());
        } else {
            EXPECT_EQ(pack->record(0).story(), c.text);
        }
    }
}

} // namespace
