/*
 * Checks which parts of a marked-up text BlankFinder reports as blanks. A range is a start and a
 * length that counts both backticks, so cat in the first case starts at 2 and is 5 long.
 */
#include "BlankFinder.h"

#include <gtest/gtest.h>

namespace {

struct BlankCase
{
    const char *name;
    QString text;
    QList<BlankRange> expected;
};

class BlankFinderCases : public ::testing::TestWithParam<BlankCase>
{
};

TEST_P(BlankFinderCases, FindsTheBlanksInTextOrder)
{
    EXPECT_EQ(BlankFinder::findBlanks(GetParam().text), GetParam().expected);
}

const QString lineTerminators[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\x0b"),
                                   QStringLiteral("\x0c"), QString(QChar(0x85)), QString(QChar(0x2028)),
                                   QString(QChar(0x2029))};

// In the adjacent case the second backtick is content, as a blank can't be empty, so the match
// runs on to the third and is 7 long. The emoji takes two UTF-16 units and the space one, which
// puts the blank at 3. The lead-in is four carriage returns and three spaces, so its blank starts
// at 7.
INSTANTIATE_TEST_SUITE_P(
    Markup, BlankFinderCases,
    ::testing::Values(
        BlankCase{"two_marked_words", QStringLiteral("A `cat` and a `dog`."), {{2, 5}, {14, 5}}},
        BlankCase{"a_match_ends_at_the_nearest_backtick", QStringLiteral("`one` `two`"), {{0, 5}, {6, 5}}},
        BlankCase{"adjacent_backticks_start_a_blank_with_a_backtick", QStringLiteral("``word`"), {{0, 7}}},
        BlankCase{"no_backticks_no_blanks", QStringLiteral("Plain text."), {}},
        BlankCase{"an_unclosed_backtick_is_no_blank", QStringLiteral("a `b c"), {}},
        BlankCase{"offsets_count_utf16_units", QStringLiteral("\U0001F600 `x`"), {{3, 3}}},
        BlankCase{"the_framing_lead_in_is_counted", QStringLiteral("\r \r \r \r`word`"), {{7, 6}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BlankFinder, NoBlankSpansAnyLineTerminator)
{
    for (const QString &terminator : lineTerminators) {
        // Without the terminator rule this would be one blank of length 5.
        const QString text = QStringLiteral("`a") + terminator + QStringLiteral("b`");
        EXPECT_TRUE(BlankFinder::findBlanks(text).isEmpty())
            << "terminator U+" << std::hex << int(terminator.at(0).unicode());
    }
}

} // namespace
