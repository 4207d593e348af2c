/*
 * Checks the list of American and British spellings: reading it from text, finding the pair a word
 * belongs to, and turning a word into its other spelling. Most tests read a short list of their
 * own through pairsOf(), so their results do not hang on the shipped list, which is checked by
 * itself at the end.
 */
#include "SpellingPairs.h"
#include "LogCapture.h"
#include "QStringPrinter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Takes its own copy because QBuffer works on the array it is pointed at, which has to live until
// the reading is over.
SpellingPairs pairsOf(QByteArray text)
{
    QBuffer lines(&text);
    lines.open(QIODevice::ReadOnly);
    return SpellingPairs::read(lines);
}

QString americanFor(const SpellingPairs &pairs, const QString &word)
{
    const std::optional<SpellingPairs::Pair> pair = pairs.pairFor(word);
    return pair ? pair->american : QStringLiteral("none");
}

TEST(SpellingPairs, FindsEitherSpellingWithOrWithoutAnEnding)
{
    // The comment and the empty line are passed over. A pair marked "exact" matches only its two
    // words, so "tyre" is found but "tired" and "tires" are not. "centred" is found although its
    // ending has swallowed the e of "centre".
    const SpellingPairs pairs = pairsOf("# notes\n\ncolor colour\ncenter centre\ntire tyre exact\n");
    const struct
    {
        const char *word;
        const char *american;
    } cases[] = {
        {"Color", "color"}, {"colours", "color"}, {"colorful", "color"}, {"centered", "center"}, {"centred", "center"},
        {"tyre", "tire"},   {"tired", "none"},    {"tires", "none"},     {"collar", "none"},     {"or", "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(americanFor(pairs, QString::fromLatin1(c.word)), QString::fromLatin1(c.american)) << c.word;
}

// The other spelling keeps the word's ending, written as English writes it
// after that spelling.
TEST(SpellingPairs, SpellsAWordTheOtherWayWithItsEnding)
{
    const SpellingPairs pairs =
        pairsOf("color colour\ncenter centre\nrealize realise\ntire tyre exact\nprogram programme\n");
    const struct
    {
        const char *word;
        const char *other;
    } cases[] = {
        {"Colour", "color"},        {"colors", "colours"},     {"colourful", "colorful"}, {"centered", "centred"},
        {"centred", "centered"},    {"centring", "centering"}, {"realizing", "realising"}, {"realised", "realized"},
        {"programmes", "programs"}, {"tyre", "tire"},          {"tired", "none"},          {"collar", "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pairs.otherSpelling(QString::fromLatin1(c.word)).value_or(QStringLiteral("none")),
                  QString::fromLatin1(c.other))
            << c.word;
}

TEST(SpellingPairs, AMalformedLineIsLoggedAndLeftOut)
{
    LogCapture log;
    const SpellingPairs pairs = pairsOf("color colour\nGray grey\nmath\n");
    EXPECT_EQ(pairs.count(), 1);
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines().first().contains(QLatin1String("line 2")))
        << LogCapture::lines().first().toStdString();
}

TEST(SpellingPairs, TheShippedListIsWellFormed)
{
    LogCapture log;
    const SpellingPairs pairs = SpellingPairs::shipped();
    EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(americanFor(pairs, QStringLiteral("neighbourhood")), QLatin1String("neighbor"));
}

} // namespace
