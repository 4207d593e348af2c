#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// What is at path, looked at without following a link: its kind (S_IFREG,
// S_IFIFO, S_IFLNK...), 0 when nothing is there.
inline mode_t fileTypeAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Its permission bits, as ls shows them in octal.
inline mode_t permissionBitsAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}
