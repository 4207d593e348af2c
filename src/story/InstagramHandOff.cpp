#include "InstagramHandOff.h"

#include "DocumentInteractionController.h"
#include "PrivateFile.h"
#include "StoryLog.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

const QString InstagramHandOff::caption = QStringLiteral(
    "Can you help me fill in the blank? Search \"Quorrin\" in the App Store to get the Quorrin app now! #Quorrin");

bool InstagramHandOff::isAvailable()
{
    return UrlOpener::canOpenURL(QUrl(QStringLiteral("instagram://app")));
}

QString InstagramHandOff::picturePath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return documents + QStringLiteral("/image.igo");
}

std::unique_ptr<DocumentInteractionController> InstagramHandOff::handOff(QWidget &screen)
{
    const QString path = picturePath();
    // The whole screen at the display's own resolution, opaque.
    writePicture(screen.grab(), path);

    auto controller = std::make_unique<DocumentInteractionController>(QUrl::fromLocalFile(path));
    controller->setUTI(QStringLiteral("com.instagram.exclusivegram"));
    controller->setAnnotation({{QStringLiteral("InstagramCaption"), caption}});
    return controller;
}

// The documents folder is open to every program of the player's: a link put
// at the picture's name would have the picture written over whatever file it
// leads to. The picture only ever goes into a file made afresh at the name;
// whatever takes the name again between clearing it and making the file is
// cleared again, a few times, and then the picture is given up.
void InstagramHandOff::writePicture(const QPixmap &picture, const QString &path)
{
    constexpr int attempts = 3;
    QString problem = QStringLiteral("something held its name each time it was cleared");
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QFile::remove(path);
        QFile file;
        QString notCreated;
        const PrivateFile::Creation creation = PrivateFile::createNew(file, path, &notCreated);
        if (creation == PrivateFile::Creation::NameTaken)
            continue;
        if (creation == PrivateFile::Creation::Failed) {
            problem = notCreated;
        } else if (picture.save(&file, "PNG") && file.flush()) {
            return;
        } else {
            problem = file.errorString();
            file.close();
            QFile::remove(path);
        }
        break;
    }
    qCWarning(lcStory, "The picture for friends could not be written to %s: %s", qPrintable(path),
              qPrintable(problem));
}
