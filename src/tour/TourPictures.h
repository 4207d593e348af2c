#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The tour's pictures: the game's window as the player sees it, written into
// one folder as PNG files numbered in the order they were taken.
class TourPictures
{
public:
    explicit TourPictures(const QString &folder);

    // Makes the folder if it is missing; false (with the problem) when it
    // cannot be made or written to.
    bool prepareFolder();
    // Written as "NN-name.png"; false (with the problem) when it cannot be.
    bool take(QWidget &window, const QString &name);

    QString folder() const { return folderPath; }
    QStringList fileNames() const { return written; }
    QString problem() const { return firstProblem; }

private:
    QString folderPath;
    QStringList written;
    QString firstProblem;
};
