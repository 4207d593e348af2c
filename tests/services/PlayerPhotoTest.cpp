/*
 * Checks PlayerPhoto::read on a real PNG and on things that are not regular files, looking at the
 * returned image, the message for the player and the log.
 */
#include "PlayerPhoto.h"

#include "LogCapture.h"
#include "NotAFile.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(PlayerPhoto, APictureIsReadUpright)
{
    TempProfile folder;
    const QString path = folder.file(QStringLiteral("me.png"));
    // The sides differ so that a picture turned by a quarter would come back as 20 by 30 and fail.
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(path, "PNG"));
    QString problem;
    EXPECT_EQ(PlayerPhoto::read(path, &problem).size(), QSize(30, 20));
    EXPECT_EQ(problem, QString());
}

// The chooser shows pipes and devices like any file: picking one is refused
// at once, for the player and in the log.
TEST(PlayerPhoto, APipeOrADevicePickedIsRefused)
{
    for (const NotAFile &kind : notAFileKinds()) {
        SCOPED_TRACE(kind.name);
        TempProfile folder;
        const QString path = folder.file(QStringLiteral("me.png"));
        ASSERT_TRUE(kind.plant(path));

        // Created before the read, so that the refusal is logged while the capture exists.
        LogCapture log;
        QString problem;
        EXPECT_TRUE(PlayerPhoto::read(path, &problem).isNull());
        EXPECT_EQ(problem, QStringLiteral("That file is not a picture that can be used."));
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("The photo %1 is refused: %2").arg(path, kind.description)))
            << qPrintable(LogCapture::lines().join(QLatin1Char('\n')));
    }
}

} // namespace
