#include "LogText.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(LogText, ShowsControlCharactersOfUntrustedTextAsEscapes)
{
    const struct
    {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("A new story is out"), QStringLiteral("A new story is out")},
        {QStringLiteral("Hi\nquorrin.push: forged"), QStringLiteral("Hi\\nquorrin.push: forged")},
        {QStringLiteral("a\r\tb"), QStringLiteral("a\\r\\tb")},
        {QStringLiteral("\x1b[31mred\x1b[0m"), QStringLiteral("\\x1b[31mred\\x1b[0m")},
        {QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul")},
        {QStringLiteral("del\x7f"), QStringLiteral("del\\x7f")},
        {QString(QChar(0x9b)) + QStringLiteral("31m"), QStringLiteral("\\x9b31m")},
        {QString(QChar(0x202e)) + QStringLiteral("txt.exe"), QStringLiteral("\\u202etxt.exe")},
        {QStringLiteral("one") + QChar(0x2028) + QStringLiteral("two"), QStringLiteral("one\\u2028two")},
        {QString::fromUcs4(U"tag\U000E0041"), QStringLiteral("tag\\U000e0041")},
        {QStringLiteral("caf\u00e9 \u2603 ") + QString::fromUcs4(U"\U0001F600"),
         QStringLiteral("caf\u00e9 \u2603 ") + QString::fromUcs4(U"\U0001F600")},
        {QString(QChar(0xd800)) + QStringLiteral("x"), QStringLiteral("\\ud800x")},
        {QStringLiteral("back\\slash"), QStringLiteral("back\\slash")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(LogText::untrusted(c.text), c.shown);
    }
}

TEST(LogText, CutsLongTextAndSaysHowMuchWasLeftOut)
{
    const QString shown = LogText::untrusted(QString(LogText::maxLength + 50, u'x'));
    EXPECT_EQ(shown, QString(LogText::maxLength, u'x') + QStringLiteral("... (50 more characters)"));
    EXPECT_EQ(LogText::untrusted(QString(LogText::maxLength, u'x')), QString(LogText::maxLength, u'x'));

    // A pair of UTF-16 halves at the cut goes whole or not at all.
    const QString face = QString::fromUcs4(U"\U0001F600");
    const QString cutInAPair = LogText::untrusted(QString(LogText::maxLength - 1, u'x') + face);
    EXPECT_EQ(cutInAPair, QString(LogText::maxLength - 1, u'x') + QStringLiteral("... (2 more characters)"));
}

TEST(LogText, ShowsAddressesWithoutTheirUserInformation)
{
    const struct
    {
        QString address;
        QString shown;
    } cases[] = {
        {QStringLiteral("http://user:password@127.0.0.1:8081/promo/"),
         QStringLiteral("http://127.0.0.1:8081/promo/")},
        {QStringLiteral("https://user@example.org/a?b=c#d"), QStringLiteral("https://example.org/a?b=c#d")},
        {QStringLiteral("https://example.org/"), QStringLiteral("https://example.org/")},
        {QStringLiteral("itms-apps://buyer@itunes.apple.com/app/id1"),
         QStringLiteral("itms-apps://itunes.apple.com/app/id1")},
        {QStringLiteral("http://user:password@bad host/%zz"), QStringLiteral("http://bad host/%zz")},
        {QStringLiteral("http://example.org/\n?x"), QStringLiteral("http://example.org/%0A?x")},
        {QStringLiteral("http://user:password@[bad/\n"), QStringLiteral("http://[bad/\\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(LogText::address(c.address), c.shown);
        const QUrl url(c.address);
        EXPECT_FALSE(LogText::address(url).contains(QLatin1String("password")));
    }
}

} // namespace
