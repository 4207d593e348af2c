#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of the fuzz target's own for the files an input is written to.
// It lies in memory where the machine has /dev/shm: every input writes a
// file, and some are synced to disk.
class ScratchFolder
{
public:
    ScratchFolder();

    QString filePath(const QString &name) const { return dir.filePath(name); }
    // Writes bytes as the file name, replacing it; returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;
    // Everything the last input left behind goes, for the next one.
    void clear() const;

private:
    QTemporaryDir dir;
};
