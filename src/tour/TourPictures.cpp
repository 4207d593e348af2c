#include "TourPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

TourPictures::TourPictures(const QString &folder)
    : folderPath(folder)
{
}

bool TourPictures::prepareFolder()
{
    if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isWritable()) {
        firstProblem = QStringLiteral("cannot write pictures into %1").arg(folderPath);
        return false;
    }
    return true;
}

bool TourPictures::take(QWidget &window, const QString &name)
{
    const QString fileName = QStringLiteral("%1-%2.png").arg(written.size() + 1, 2, 10, QLatin1Char('0')).arg(name);
    const QString path = QDir(folderPath).filePath(fileName);
    if (!window.grab().save(path, "PNG")) {
        firstProblem = QStringLiteral("cannot write the picture %1").arg(path);
        return false;
    }
    written.append(fileName);
    return true;
}
