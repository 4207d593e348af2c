#include "InstagramHandOff.h"

#include "DocumentInteractionController.h"
#include "FileModes.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "StoryScreenHarness.h"
#include "TempDesktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <unistd.h>

namespace {

QByteArray bytesAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The player's documents, with a file of someone else's beside them that a
// planted link may lead to.
class PictureForFriends : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(desktop.documentsFolder()));
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
        screen.resize(60, 40);
    }

    // The picture at the name is a fresh file of the player's own, holding
    // the screen.
    void expectAPictureOfTheScreen() const
    {
        EXPECT_EQ(fileTypeAt(picture), mode_t(S_IFREG));
        EXPECT_EQ(permissionBitsAt(picture), mode_t(0600));
        EXPECT_EQ(QImage(picture, "PNG").size(), screen.size() * screen.devicePixelRatio());
    }

    TempDesktop desktop;
    const QString picture = desktop.documentsFolder() + QStringLiteral("/image.igo");
    const QString elsewhere = QDir::cleanPath(desktop.documentsFolder() + QStringLiteral("/../elsewhere.txt"));
    QWidget screen;
};

TEST_F(PictureForFriends, WhateverLiesAtTheNameThePictureGoesIntoAFreshFile)
{
    const struct
    {
        const char *name;
        std::function<bool(const QString &path, const QString &elsewhere)> put;
    } before[] = {
        {"nothing", [](const QString &, const QString &) { return true; }},
        {"an earlier picture",
         [](const QString &path, const QString &) { return QImage(8, 8, QImage::Format_RGB32).save(path, "PNG"); }},
        {"a link to another file",
         [](const QString &path, const QString &other) { return QFile::link(other, path); }},
        {"a link to nothing",
         [](const QString &path, const QString &other) {
             return QFile::link(other + QStringLiteral(".gone"), path);
         }},
        {"a named pipe",
         [](const QString &path, const QString &) { return notAFileKinds().front().plant(path); }},
    };
    for (const auto &c : before) {
        SCOPED_TRACE(c.name);
        QFile::remove(picture);
        ASSERT_TRUE(c.put(picture, elsewhere));

        const std::unique_ptr<DocumentInteractionController> handOff = InstagramHandOff::handOff(screen);
        ASSERT_TRUE(handOff);
        expectAPictureOfTheScreen();
        EXPECT_EQ(bytesAt(elsewhere), QByteArray("someone else's"));
        EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral(".gone")));
    }
}

// Another program puts a link at the name over and over while the player
// asks again and again: whichever is first each time, the file the link
// leads to is never written, and what is at the name is either the link or
// a picture of the game's own.
TEST_F(PictureForFriends, ALinkPutAtTheNameMeanwhileIsNeverWrittenThrough)
{
    std::atomic<bool> planting = true;
    std::thread planter([&] {
        const QByteArray target = QFile::encodeName(elsewhere);
        const QByteArray name = QFile::encodeName(picture);
        while (planting) {
            [[maybe_unused]] const int planted = ::symlink(target.constData(), name.constData());
            std::this_thread::yield();
        }
    });
    LogCapture log;
    for (int ask = 0; ask < 20; ++ask)
        InstagramHandOff::handOff(screen);
    planting = false;
    planter.join();

    EXPECT_EQ(bytesAt(elsewhere), QByteArray("someone else's"));
    const mode_t atTheName = fileTypeAt(picture);
    EXPECT_TRUE(atTheName == S_IFLNK || atTheName == S_IFREG) << atTheName;
    if (atTheName == S_IFREG) {
        EXPECT_EQ(permissionBitsAt(picture), mode_t(0600));
    }
}

// A name that stays taken however often it is cleared (here a folder with a
// file in it) is given up after a few tries, with a log line; the open-in
// menu is offered all the same.
TEST(AskForHelpWithoutAPicture, TheNameStaysTakenAndTheMenuIsStillOffered)
{
    TempDesktop desktop;
    desktop.registerHandler(QStringLiteral("instagram"), QStringLiteral("Photo Friends"), QStringLiteral("%f"));
    const QString picture = desktop.documentsFolder() + QStringLiteral("/image.igo");
    ASSERT_TRUE(QDir().mkpath(picture));
    {
        QFile inside(picture + QStringLiteral("/inside.txt"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("left alone");
    }
    StoryScreenHarness screen(playPacks);
    screen.open(1, 0);

    LogCapture log;
    screen.click(QStringLiteral("askButton"));

    EXPECT_TRUE(LogCapture::contains(QStringLiteral("The picture for friends could not be written to ") + picture))
        << qPrintable(LogCapture::lines().join(QLatin1Char('\n')));
    EXPECT_EQ(bytesAt(picture + QStringLiteral("/inside.txt")), QByteArray("left alone"));
    ASSERT_TRUE(screen.tap(QStringLiteral("Photo Friends")));
    EXPECT_EQ(desktop.opened(1), QStringList{picture});
}

} // namespace
