/*
 * Checks how InitialsAvatar picks letters from a name, through a table of names, and how it draws
 * them, by looking at single pixels of a rendered badge. A name without letters to take gives a
 * question mark.
 */
#include "InitialsAvatar.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct InitialsCase
{
    const char *name;
    QString displayName;
    QString initials;

    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // bytes of the struct.
    friend void PrintTo(const InitialsCase &sample, std::ostream *out) { *out << sample.name; }
};

class InitialsAvatarTest : public ::testing::TestWithParam<InitialsCase>
{
};

TEST_P(InitialsAvatarTest, TakesTheFirstLetterOfTheFirstTwoWords)
{
    EXPECT_EQ(InitialsAvatar::initials(GetParam().displayName), GetParam().initials);
}

// A character outside the basic plane takes two QChars, so that case fails if only the first QChar
// of a word is taken.
INSTANTIATE_TEST_SUITE_P(
    Names, InitialsAvatarTest,
    ::testing::Values(InitialsCase{"TwoWords", "Ada Lovelace", "AL"},
                      InitialsCase{"OneWordUpperCased", "ada", "A"},
                      InitialsCase{"ExtraSpacesAndWords", "  jean   paul sartre ", "JP"},
                      InitialsCase{"Accented", "élodie", "É"},
                      InitialsCase{"OutsideTheBasicPlane", QString::fromUtf8("\xF0\x9F\x98\x80 smile"),
                                   QString::fromUtf8("\xF0\x9F\x98\x80S")},
                      InitialsCase{"Empty", "", "?"},
                      InitialsCase{"OnlySpaces", "   ", "?"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InitialsAvatarRenderTest, RoundBadgeWhoseColourFollowsTheName)
{
    const QImage ada = InitialsAvatar::render(QStringLiteral("Ada Lovelace"), 64);
    EXPECT_EQ(ada.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(ada.pixel(0, 0)), 0) << "the corner is outside the circle";
    // The centre is at 32, 32, so this pixel lies 26 from it, inside the radius of 32, while the
    // corner lies about 45 away.
    EXPECT_EQ(qAlpha(ada.pixel(6, 32)), 255);
    EXPECT_EQ(ada, InitialsAvatar::render(QStringLiteral("Ada Lovelace"), 64));
    EXPECT_NE(ada, InitialsAvatar::render(QStringLiteral("Ada Byron"), 64)) << "other letters";

    // The letters are white on the badge.
    bool hasWhite = false;
    // Stops at the first pure white pixel. One is enough, since the edges of the letters may be
    // blended with the badge colour.
    for (int y = 0; y < ada.height() && !hasWhite; ++y)
        for (int x = 0; x < ada.width() && !hasWhite; ++x)
            hasWhite = ada.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(hasWhite);
}

} // namespace
