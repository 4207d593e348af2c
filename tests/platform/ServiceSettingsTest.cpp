/*
 * Checks how service settings are merged from two ini files, held to a required form on reading,
 * and logged when refused. Tests hand ServiceSettings a defaults path and an overrides path, then
 * ask for values by group and key; an empty second path leaves the defaults alone in force.
 * Parsing happens while the object is built and form checks when a value is asked for, so where a
 * LogCapture is created decides which messages a test sees. Two tests read the services.ini of the
 * bundle instead of text of their own.
 */
#include "Bundle.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "QStringPrinter.h"
#include "ServiceSettings.h"
#include "TempProfile.h"

#include <QFile>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Form = ServiceSettings::Form;

class ServiceSettingsTest : public ::testing::Test
{
protected:
    // WriteOnly truncates, so writing the same name again replaces the text; the loops below rely
    // on that. The file is closed as the function returns, before a caller reads the path.
    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = profile.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    TempProfile profile;
};

TEST_F(ServiceSettingsTest, TheProfilesFileOverridesTheShippedOneKeyByKey)
{
    // The server is present but empty here and apiKey stands in this file alone, so one key shows
    // the override and the other the fall-through.
    const QString defaults = write(QStringLiteral("defaults.ini"),
                                   "; shipped\n[CrossPromotion]\nserver=\n[Analytics]\napiKey=ABCDEFGHIJ0123456789\n");
    // The blanks around the key and the value must be trimmed, or the address would not compare
    // equal.
    const QString overrides = write(QStringLiteral("services.ini"), "[CrossPromotion]\n  server = http://127.0.0.1:8080 \n");
    const ServiceSettings settings(defaults, overrides);

    EXPECT_EQ(settings.webAddress(QStringLiteral("CrossPromotion"), QStringLiteral("server")),
              QUrl(QStringLiteral("http://127.0.0.1:8080")));
    EXPECT_EQ(settings.value(QStringLiteral("Analytics"), QStringLiteral("apiKey"), Form::upperAlphanumeric(20)),
              QStringLiteral("ABCDEFGHIJ0123456789"));
    // With no overrides file at all, the empty server stands and reads as no address.
    EXPECT_FALSE(ServiceSettings(defaults, profile.file(QStringLiteral("none.ini")))
                     .webAddress(QStringLiteral("CrossPromotion"), QStringLiteral("server")));
}

// A value out of its form turns its service off and is named by its key
// alone: a mistyped credential is still a credential.
TEST_F(ServiceSettingsTest, AValueOutOfItsFormIsReportedByItsKeyOnly)
{
    struct Case
    {
        const char *value;
        Form form;
    };
    // Most rows miss their form by one detail: 23 hex digits where 24 are due, or nine characters
    // of which the last is a letter. Further down, port 99999 is above 65535, and the label of the
    // last row has 64 characters where DNS allows 63.
    const Case cases[] = {
        {"0123456789abcdef0123456", Form::lowerHex(24)},   // one short
        {"0123456789ABCDEF01234567", Form::lowerHex(24)},  // upper case
        {"12345678a", Form::decimalDigits(9)},
        {"ABCDEFGHIJ012345678-", Form::upperAlphanumeric(20)},
        {"ftp://example.com/files", Form::webAddress()},
        {"http:///nohost", Form::webAddress()},
        {"http://example.com/a b", Form::webAddress()},
        {"-5", Form::wholeNumber()},
        {"evil.example/steal?x=", Form::hostAndPort()},
        {"user@host", Form::hostAndPort()},
        {"host:123456", Form::hostAndPort()},
        // What the pattern lets through but no address could hold.
        {"host:99999", Form::hostAndPort()},
        {"a..b", Form::hostAndPort()},
        {"-host", Form::hostAndPort()},
        {"[1:2:3]", Form::hostAndPort()},
        {"a234567890123456789012345678901234567890123456789012345678901234.example", Form::hostAndPort()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const ServiceSettings settings(write(QStringLiteral("defaults.ini"), QByteArray("[S]\nk=") + c.value + '\n'), {});
        // Created after the file is parsed, so the single line counted below comes from the call
        // to value().
        const LogCapture log;
        EXPECT_FALSE(settings.value(QStringLiteral("S"), QStringLiteral("k"), c.form));
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("S/k")));
        EXPECT_FALSE(LogCapture::contains(QString::fromLatin1(c.value)));
    }
}

TEST_F(ServiceSettingsTest, AHostSettingIsTakenWithItsPort)
{
    // The port may be left out or be 0, an IPv6 address needs its brackets, and upper case is
    // kept: the text comes back unchanged.
    for (const char *value :
         {"itunes.apple.com", "localhost", "127.0.0.1:8080", "[::1]:8443", "[::1]", "Store-1.example:0"}) {
        SCOPED_TRACE(value);
        const ServiceSettings settings(write(QStringLiteral("defaults.ini"), QByteArray("[S]\nk=") + value + '\n'), {});
        EXPECT_EQ(settings.value(QStringLiteral("S"), QStringLiteral("k"), Form::hostAndPort()),
                  QString::fromLatin1(value));
    }
}

TEST_F(ServiceSettingsTest, LinesThatAreNoSettingsAreSkipped)
{
    const LogCapture log;
    const ServiceSettings settings(
        write(QStringLiteral("defaults.ini"), QByteArray("orphan=1\n[S]\n\x01\xff garbage\nk=42\n=nokey\n[T\n")), {});
    EXPECT_EQ(settings.number(QStringLiteral("S"), QStringLiteral("k")), 42);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Line 1 of")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Line 3 of")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Line 5 of")));
}

TEST_F(ServiceSettingsTest, WhatShipsHasEveryCredentialInItsForm)
{
    const QString shipped = Bundle::shipped().pathForResource(QStringLiteral("services"), QStringLiteral("ini"));
    ASSERT_FALSE(shipped.isEmpty());
    // No overrides, so a profile's own file cannot hide a bad entry in what ships.
    const ServiceSettings settings(shipped, {});
    struct Expected
    {
        const char *group;
        const char *key;
        Form form;
    };
    const Expected credentials[] = {
        {"AdNetworkA", "applicationId", Form::lowerHex(24)},
        {"AdNetworkB", "applicationId", Form::decimalDigits(9)},
        {"AdNetworkB", "developerId", Form::decimalDigits(9)},
        {"RewardedVideo", "applicationId", Form::lowerHex(24)},
        {"RewardedVideo", "applicationSignature", Form::lowerHex(40)},
        {"RewardedVideo", "reward", Form::wholeNumber()},
        {"MoreGames", "applicationToken", Form::lowerHex(32)},
        {"MoreGames", "secret", Form::lowerHex(32)},
        {"Analytics", "apiKey", Form::upperAlphanumeric(20)},
        {"PushBackend", "applicationId", Form::alphanumeric(40)},
        {"PushBackend", "clientKey", Form::alphanumeric(40)},
        {"Sharing", "link", Form::webAddress()},
        {"Store", "webHost", Form::webAddress()},
        {"Store", "lookupHost", Form::hostAndPort()},
        {"Store", "ratingsHost", Form::hostAndPort()},
    };
    // EXPECT lets the loop go on, so one run names each entry that is out of form.
    for (const Expected &c : credentials)
        EXPECT_TRUE(settings.value(QString::fromLatin1(c.group), QString::fromLatin1(c.key), c.form))
            << c.group << "/" << c.key;
}

// The game reads the profile's file as it starts: a pipe or a device in its
// place is left out at once, with a line naming it and why, and what ships
// stands. (A larger file than a settings file ever is goes the same way.)
TEST_F(ServiceSettingsTest, WhatIsNoRegularFileOfASettingsFilesSizeIsLeftOut)
{
    const QString shipped = Bundle::shipped().pathForResource(QStringLiteral("services"), QStringLiteral("ini"));
    const QString overrides = profile.file(QStringLiteral("services.ini"));
    struct LeftOut
    {
        const char *name;
        // Puts the item in the place of the overrides file and tells whether that worked.
        std::function<bool()> put;
        QString why;
    };
    // The header's 12 bytes and 65536 semicolons make 65548, just over the limit. The filler is a
    // comment line, which leaves the size as the only reason to refuse the file.
    std::vector<LeftOut> cases = {
        {"a file over 64 KB",
         [&] { return !write(QStringLiteral("services.ini"), "[Analytics]\n" + QByteArray(64 * 1024, ';')).isEmpty(); },
         QStringLiteral("it is larger than 65536 bytes")},
    };
    // The plant function is copied into the closure, because the closure is called after this loop
    // and its kind are gone.
    for (const NotAFile &kind : notAFileKinds())
        cases.push_back({kind.name, [&, plant = kind.plant] { return plant(overrides); }, kind.description});
    for (const LeftOut &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case planted, so that the next kind finds the name free.
        QFile::remove(overrides);
        ASSERT_TRUE(c.put());

        LogCapture log;
        const ServiceSettings settings(shipped, overrides);
        EXPECT_TRUE(LogCapture::contains(
            QStringLiteral("Cannot read the service settings in %1 (%2); they are left out").arg(overrides, c.why)))
            << qPrintable(LogCapture::lines().join(QLatin1Char('\n')));
        EXPECT_TRUE(settings.value(QStringLiteral("Analytics"), QStringLiteral("apiKey"), Form::upperAlphanumeric(20)));
    }
}

} // namespace
