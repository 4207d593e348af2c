/*
 * Creates a file through POSIX open, so that the check for a free name and the owner-only mode
 * take effect in one step, then hands the descriptor to a QFile.
 */
#include "PrivateFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PrivateFile::Creation PrivateFile::createNew(QFile &file, const QString &path, QString *problem)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        // Saved first, since later calls may overwrite errno.
        const int error = errno;
        *problem = QString::fromLocal8Bit(std::strerror(error));
        return error == EEXIST ? Creation::NameTaken : Creation::Failed;
    }
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        *problem = file.errorString();
        ::close(descriptor);
        return Creation::Failed;
    }
    return Creation::Created;
}
