#include "CloseForms.h"
#include "QStringPrinter.h"
#include "SpellingPairs.h"

#include <gtest/gtest.h>

namespace {

// The game's own close forms: plurals and singulars, the shipped spelling
// pairs, numbers. Exactly the answer is right, not close, whatever its case.
TEST(CloseForms, KnowsAPlayersNearMissesFromWrongWordsAndTheAnswerItself)
{
    const CloseForms forms = CloseForms::ofWords(SpellingPairs::shipped());
    const struct
    {
        const char *answer;
        const char *typed;
        bool close;
    } cases[] = {
        // Plural and singular, by the rules the pack checker uses.
        {"nose", "Noses", true},
        {"noses", "nose", true},
        {"tiptoe", "tiptoes", true},
        {"pony", "ponies", true},
        {"mouse", "mice", true},
        {"Mice", "mouse", true},
        // The other spelling, endings and all.
        {"colour", "color", true},
        {"color", "colour", true},
        {"colours", "colors", true},
        {"centered", "centred", true},
        {"realising", "REALIZING", true},
        // Digits for a number word and back.
        {"three", "3", true},
        {"3", "three", true},
        {"twenty", "20", true},
        {"zero", "0", true},
        {"ninety", "90", true},
        {"21", "twenty-one", true},
        {"hundred", "100", true},
        // Wrong words, and the answer itself.
        {"nose", "zzz", false},
        {"nose", "nose", false},
        {"nose", "NOSE", false},
        {"nose", "", false},
        {"nose", "nos", false},
        {"nose", "noses ", false},
        {"colour", "colorful", false},
        {"tire", "tyred", false},
        {"three", "03", false},
        {"three", "4", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(forms.isCloseForm(QString::fromLatin1(c.answer), QString::fromLatin1(c.typed)), c.close)
            << c.answer << " / " << c.typed;
    }
}

// A source of close forms of its own (a story's near words for a blank, say)
// is heard beside the others.
TEST(CloseForms, AnyOtherSourceAddsItsForms)
{
    const CloseForms forms({[](const QString &answer) {
        return answer == QLatin1String("cat") ? QStringList{QStringLiteral("Kitten")} : QStringList();
    }});
    EXPECT_TRUE(forms.isCloseForm(QStringLiteral("Cat"), QStringLiteral("kitten")));
    EXPECT_FALSE(forms.isCloseForm(QStringLiteral("dog"), QStringLiteral("kitten")));
    EXPECT_FALSE(forms.isCloseForm(QStringLiteral("cat"), QStringLiteral("cats"))) << "only its own forms";
}

} // namespace
