#include "StoryScreenHarness.h"

#include "BlankFinder.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

const QString emojiFamily = QStringLiteral("Noto Color Emoji");

// The glyphs Qt shaped for a range of the story page's text, each run in
// the font it resolved for it.
QList<QGlyphRun> glyphRunsOf(const QTextEdit *textView, qsizetype position, qsizetype length)
{
    const QTextBlock block = textView->document()->findBlock(int(position));
    return block.layout()->glyphRuns(int(position - block.position()), int(length));
}

// Where the glyphs of a range on one line were put, in the text view: from
// the pen position of its first glyph to past the advance of its last, as
// high as its line.
QRectF shapedRect(const QTextEdit *textView, qsizetype position, qsizetype length)
{
    const QTextBlock block = textView->document()->findBlock(int(position));
    const QTextLayout *layout = block.layout();
    qreal left = qInf();
    qreal right = -qInf();
    for (const QGlyphRun &run : glyphRunsOf(textView, position, length)) {
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < positions.size(); ++i) {
            left = qMin(left, positions.at(i).x());
            right = qMax(right, positions.at(i).x() + advances.at(i).x());
        }
    }
    const QTextLine line = layout->lineForTextPosition(int(position - block.position()));
    const QPointF origin = layout->position() + textView->viewport()->pos();
    return {origin.x() + left, origin.y() + line.y(), right - left, line.height()};
}

// A story with an emoji, an accented word and words in Greek, Cyrillic and
// Chinese, each right before a blank.
class StorySymbols : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(emojiFamily))
            << "the colour emoji font is not installed (Debian: fonts-noto-color-emoji, which ./dev.sh installs)";
        QFile pack(packs.filePath(QStringLiteral("storiesData1.plist")));
        ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
        pack.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><dict>
<key>Story</key><string>%1</string>
<key>word1</key><string>fox</string><key>word2</key><string>menu</string>
<key>word3</key><string>morning</string><key>word4</key><string>day</string>
<key>word5</key><string>heart</string><key>word6</key><string>friend</string>
</dict></array></plist>)")
                       .arg(story)
                       .toUtf8());
        pack.close();
        screen = std::make_unique<StoryScreenHarness>(packs.path());
        screen->open(1, 0);
        text = screen->textView()->document()->toRawText();
    }

    const QString story = QStringLiteral("Zoë's pet 🦊 `fox` read the café `menu`, said καλημέρα `morning` "
                                         "and добрий `day`, drew a ❤ `heart` for her 朋友 `friend`.");
    QTemporaryDir packs;
    std::unique_ptr<StoryScreenHarness> screen;
    QString text;
};

TEST_F(StorySymbols, EachFieldSitsOverItsWordAfterSymbols)
{
    const QList<BlankRange> ranges = BlankFinder::findBlanks(text);
    ASSERT_EQ(ranges.size(), 6);
    for (int tag = 1; tag <= 6; ++tag) {
        const BlankRange range = ranges.at(tag - 1);
        SCOPED_TRACE(qPrintable(text.mid(range.location, range.length)));
        // The page's content holds the text view at its origin.
        const QRect field = screen->blank(tag)->geometry().translated(-screen->textView()->pos());
        const QRectF word = shapedRect(screen->textView(), range.location, range.length);
        EXPECT_NEAR(field.left(), word.left(), 1.0);
        EXPECT_NEAR(field.left() + field.width(), word.right(), 1.0);
        EXPECT_NEAR(field.top(), word.top(), 1.0);
        EXPECT_NEAR(field.height(), word.height(), 1.0);
    }
}

TEST_F(StorySymbols, EmojiAreDrawnInColourAndEveryLetterByAFontThatHasIt)
{
    // The fox is in no ordinary font; the heart is, as a plain symbol.
    for (const QString &emoji : {QStringLiteral("🦊"), QStringLiteral("❤")}) {
        SCOPED_TRACE(qPrintable(emoji));
        const QList<QGlyphRun> runs = glyphRunsOf(screen->textView(), text.indexOf(emoji), emoji.size());
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            EXPECT_EQ(run.rawFont().familyName(), emojiFamily);
            EXPECT_TRUE(run.rawFont().supportsCharacter(emoji.toUcs4().first()));
        }
    }
    // No character of the story is drawn as the missing-glyph box.
    for (const QString &word : {QStringLiteral("Zoë's"), QStringLiteral("café"), QStringLiteral("καλημέρα"),
                                QStringLiteral("добрий"), QStringLiteral("朋友")}) {
        SCOPED_TRACE(qPrintable(word));
        const QList<QGlyphRun> runs = glyphRunsOf(screen->textView(), text.indexOf(word), word.size());
        ASSERT_FALSE(runs.isEmpty());
        for (const char32_t character : word.toUcs4()) {
            EXPECT_TRUE(std::any_of(runs.cbegin(), runs.cend(), [&](const QGlyphRun &run) {
                return run.rawFont().supportsCharacter(character);
            })) << "U+" << std::hex << quint32(character);
        }
        for (const QGlyphRun &run : runs)
            EXPECT_FALSE(run.glyphIndexes().contains(0)) << qPrintable(run.rawFont().familyName());
    }
}

} // namespace
