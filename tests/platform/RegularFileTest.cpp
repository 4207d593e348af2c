#include "RegularFile.h"

#include "NotAFile.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Outcome = RegularFile::Outcome;

constexpr qint64 largest = 16;

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Found
{
    const char *name;
    // Puts the case's thing at path, in a folder of the test's own.
    std::function<bool(const QString &path, const TempProfile &folder)> make;
    Outcome outcome;
    QByteArray bytes;
    QString problem;
};

std::vector<Found> regularFileCases()
{
    std::vector<Found> found = {
        {"a regular file", [](const QString &path, const TempProfile &) { return writeBytes(path, "[Store]\n"); },
         Outcome::Read, "[Store]\n", {}},
        {"an empty file", [](const QString &path, const TempProfile &) { return writeBytes(path, {}); },
         Outcome::Read, {}, {}},
        {"a file of just the largest size",
         [](const QString &path, const TempProfile &) { return writeBytes(path, QByteArray(largest, 'x')); },
         Outcome::Read, QByteArray(largest, 'x'), {}},
        {"a file one byte too large",
         [](const QString &path, const TempProfile &) { return writeBytes(path, QByteArray(largest + 1, 'x')); },
         Outcome::TooLarge, {}, QStringLiteral("it is larger than 16 bytes")},
        {"a link to a regular file",
         [](const QString &path, const TempProfile &folder) {
             return writeBytes(folder.file(QStringLiteral("elsewhere")), "kept")
                 && QFile::link(folder.file(QStringLiteral("elsewhere")), path);
         },
         Outcome::Read, "kept", {}},
        {"nothing", [](const QString &, const TempProfile &) { return true; }, Outcome::Missing, {},
         QStringLiteral("it does not exist")},
        {"a link to nothing",
         [](const QString &path, const TempProfile &folder) {
             return QFile::link(folder.file(QStringLiteral("gone")), path);
         },
         Outcome::NotRegular, {}, QStringLiteral("it is a link to nothing")},
        {"a folder", [](const QString &path, const TempProfile &) { return QDir().mkdir(path); }, Outcome::NotRegular,
         {}, QStringLiteral("it is a folder, not a regular file")},
    };
    for (const NotAFile &kind : notAFileKinds())
        found.push_back({kind.name,
                         [plant = kind.plant](const QString &path, const TempProfile &) { return plant(path); },
                         Outcome::NotRegular, {}, kind.description});
    return found;
}

// Whatever stands at the name, reading it ends at once: with the file's
// bytes, or with the reason it was not read.
TEST(RegularFile, OnlyARegularFileWithinTheBoundIsRead)
{
    for (const Found &c : regularFileCases()) {
        SCOPED_TRACE(c.name);
        TempProfile folder;
        const QString path = folder.file(QStringLiteral("services.ini"));
        ASSERT_TRUE(c.make(path, folder));

        const RegularFile::Reading reading = RegularFile::read(path, largest);
        EXPECT_EQ(reading.outcome, c.outcome);
        EXPECT_EQ(reading.bytes, c.bytes);
        EXPECT_EQ(reading.problem, c.problem);
        // Looking without reading refuses the same things, and nothing more.
        const bool refused = c.outcome == Outcome::NotRegular;
        EXPECT_EQ(RegularFile::refusal(path), refused ? c.problem : QString());
    }
}

TEST(RegularFile, ADeviceItselfIsRefused)
{
    const RegularFile::Reading reading = RegularFile::read(QStringLiteral("/dev/zero"), largest);
    EXPECT_EQ(reading.outcome, Outcome::NotRegular);
    EXPECT_EQ(reading.problem, QStringLiteral("it is a device, not a regular file"));
}

TEST(RegularFile, TheProgramsOwnResourcesAreRead)
{
    const RegularFile::Reading reading = RegularFile::read(QStringLiteral(":/bundle/settings/services.ini"), 64 * 1024);
    EXPECT_EQ(reading.outcome, Outcome::Read);
    EXPECT_TRUE(reading.bytes.contains("[PushBackend]"));
    EXPECT_EQ(RegularFile::read(QStringLiteral(":/bundle/settings/none.ini"), largest).outcome, Outcome::Missing);
    EXPECT_EQ(RegularFile::read(QStringLiteral(":/bundle/settings/services.ini"), largest).outcome, Outcome::TooLarge);
}

} // namespace
