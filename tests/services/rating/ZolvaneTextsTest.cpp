/*
 * Checks which words the rating prompt shows, given a bundle, a switch for translations and the
 * player's languages in order of preference. Tables are written into a temporary folder where a
 * test needs them. The choice is made for each text separately, so one prompt can mix sources: the
 * game's own entry wins, then the translation from the prompt's bundle, then the built-in English.
 */
#include "QStringPrinter.h"
#include "ZolvaneTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the folders first, since opening a QFile for writing creates the file but not the folders
// above it.
void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ZolvaneTexts, TheEnglishDefaultsNameTheGame)
{
    ZolvaneTexts texts(Bundle({}), true, {QStringLiteral("en-US")});
    EXPECT_EQ(texts.messageTitle(QStringLiteral("Quorrin")), QStringLiteral("Rate Quorrin"));
    EXPECT_EQ(texts.rateButtonLabel(), QStringLiteral("Rate It Now"));
    EXPECT_EQ(texts.cancelButtonLabel(), QStringLiteral("No, Thanks"));
    EXPECT_EQ(texts.remindButtonLabel(), QStringLiteral("Remind Me Later"));

    const QString message = ZolvaneTexts::defaultMessage();
    // The length covers the middle of the message, which the checks of its two ends leave out.
    EXPECT_EQ(message.size(), 324);
    const QString stars = QStringLiteral("\r ") + QString(QStringLiteral("\uE335 ")).repeated(5) + QStringLiteral("\r \r ");
    EXPECT_TRUE(message.startsWith(stars + QStringLiteral("Give %@ a rating and GET 20 BONUS COINS! \r \r We feel")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("coins! \r \r If you haven't done it yet, go write a nice review and let "
                                                "us know what kinds of stories you'd like to read about... we'll pick "
                                                "the best ones!")));
    EXPECT_TRUE(texts.message(QStringLiteral("Quorrin")).contains(QStringLiteral("Give Quorrin a rating")));
}

// The prompt's own bundle translates into the player's language (a regional
// variant falls back to its language); the game's own table overrides it.
TEST(ZolvaneTexts, TranslationsComeFromTheBundleAndTheGameOverridesThem)
{
    QTemporaryDir main;
    // Holds both kinds of comment and escaped quotes, which the reader has to cope with. It has no
    // reminder label, so that one stays English below.
    write(main.filePath(QStringLiteral("Zolvane.bundle/fr.lproj/Localizable.strings")),
          "/* French */\n\"ZolvaneMessageTitle\" = \"Notez %@\";\n\"ZolvaneRateButton\" = \"Noter \\\"maintenant\\\"\";\n"
          "// the game says otherwise\n\"ZolvaneCancelButton\" = \"Non, merci\";\n");
    // German also has a rate label, but the player prefers French, so it must not be used.
    write(main.filePath(QStringLiteral("Zolvane.bundle/de.lproj/Localizable.strings")), "\"ZolvaneRateButton\" = \"Jetzt\";");
    write(main.filePath(QStringLiteral("Localizable.strings")), "\"ZolvaneCancelButton\" = \"Plus tard peut-être\";");

    ZolvaneTexts french(Bundle({main.path()}), true, {QStringLiteral("fr-CA"), QStringLiteral("de")});
    EXPECT_EQ(french.messageTitle(QStringLiteral("Quorrin")), QStringLiteral("Notez Quorrin"));
    EXPECT_EQ(french.rateButtonLabel(), QStringLiteral("Noter \"maintenant\""));
    EXPECT_EQ(french.cancelButtonLabel(), QStringLiteral("Plus tard peut-être"));
    EXPECT_EQ(french.remindButtonLabel(), QStringLiteral("Remind Me Later"));

    ZolvaneTexts japanese(Bundle({main.path()}), true, {QStringLiteral("ja")});
    EXPECT_EQ(japanese.rateButtonLabel(), QStringLiteral("Rate It Now"));
    // With the switch off, the French table is ignored although the language matches.
    ZolvaneTexts fixed(Bundle({main.path()}), false, {QStringLiteral("fr")});
    EXPECT_EQ(fixed.rateButtonLabel(), QStringLiteral("Rate It Now"));
}

TEST(ZolvaneTexts, ATableThatIsNoTableLeavesTheDefaults)
{
    QTemporaryDir main;
    // The closing quote is missing, so the default must appear and not the half-read text.
    write(main.filePath(QStringLiteral("Zolvane.bundle/en.lproj/Localizable.strings")), "\"ZolvaneRateButton\" = \"Broken");
    ZolvaneTexts texts(Bundle({main.path()}), true, {QStringLiteral("en")});
    EXPECT_EQ(texts.rateButtonLabel(), QStringLiteral("Rate It Now"));
}

} // namespace
