#include "InstagramHandOff.h"

#include "DocumentInteractionController.h"
#include "StoryLog.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>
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
    QFile::remove(path);
    // The whole screen at the display's own resolution, opaque.
    const QPixmap picture = screen.grab();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        qCWarning(lcStory, "The picture for friends could not be written to %s: %s", qPrintable(path),
                  qPrintable(file.errorString()));

    auto controller = std::make_unique<DocumentInteractionController>(QUrl::fromLocalFile(path));
    controller->setUTI(QStringLiteral("com.instagram.exclusivegram"));
    controller->setAnnotation({{QStringLiteral("InstagramCaption"), caption}});
    return controller;
}
