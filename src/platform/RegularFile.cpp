#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *fileKindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "an unknown kind of file";
}

QString notRegularText(mode_t mode, bool throughLink)
{
    return QStringLiteral("it is %1%2, not a regular file")
        .arg(throughLink ? QStringLiteral("a link to ") : QString(), QLatin1String(fileKindText(mode)));
}

QString unreadableText(int error)
{
    return QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString tooLargeText(qint64 largest)
{
    return QStringLiteral("it is larger than %1 bytes").arg(largest);
}

// What lies at a path, looked at without opening it: Read when it is a
// regular file, or a link to one.
struct FileLook
{
    RegularFile::Outcome outcome = RegularFile::Outcome::Read;
    bool lookedAt = false; // false: not even the path itself could be looked at
    bool throughLink = false;
    QString problem;
};

FileLook lookAtPath(const QByteArray &name)
{
    using Outcome = RegularFile::Outcome;
    FileLook look;
    struct stat entry;
    if (::lstat(name.constData(), &entry) != 0) {
        const int error = errno;
        look.outcome = error == ENOENT ? Outcome::Missing : Outcome::Unreadable;
        look.problem = error == ENOENT ? QStringLiteral("it does not exist") : unreadableText(error);
        return look;
    }
    look.lookedAt = true;
    look.throughLink = S_ISLNK(entry.st_mode);
    struct stat target;
    if (::stat(name.constData(), &target) != 0) {
        const int error = errno;
        look.outcome = error == ENOENT ? Outcome::NotRegular : Outcome::Unreadable;
        look.problem = error == ENOENT ? QStringLiteral("it is a link to nothing") : unreadableText(error);
    } else if (!S_ISREG(target.st_mode)) {
        look.outcome = Outcome::NotRegular;
        look.problem = notRegularText(target.st_mode, look.throughLink);
    }
    return look;
}

// The program's own resources are compiled in: nothing can be put in their
// place.
RegularFile::Reading readResource(const QString &path, qint64 largest)
{
    using Outcome = RegularFile::Outcome;
    RegularFile::Reading reading;
    QFile file(path);
    if (!file.exists()) {
        reading = {Outcome::Missing, {}, QStringLiteral("it does not exist")};
    } else if (!file.open(QIODevice::ReadOnly)) {
        reading = {Outcome::Unreadable, {}, QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    } else if (file.size() > largest) {
        reading = {Outcome::TooLarge, {}, tooLargeText(largest)};
    } else {
        reading = {Outcome::Read, file.readAll(), {}};
    }
    return reading;
}

} // namespace

RegularFile::Reading RegularFile::read(const QString &path, qint64 largest)
{
    if (!QFileInfo(path).isNativePath())
        return readResource(path, largest);
    const QByteArray name = QFile::encodeName(path);
    const FileLook look = lookAtPath(name);
    if (look.outcome != Outcome::Read)
        return {look.outcome, {}, look.problem};

    // Whatever was put in the file's place since the look is opened without
    // waiting for a writer (a pipe) or taking a terminal, and looked at again
    // through the descriptor before a byte is read.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {Outcome::Unreadable, {}, unreadableText(errno)};
    const auto closeDescriptor = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat opened;
    if (::fstat(descriptor, &opened) != 0)
        return {Outcome::Unreadable, {}, unreadableText(errno)};
    if (!S_ISREG(opened.st_mode))
        return {Outcome::NotRegular, {}, notRegularText(opened.st_mode, look.throughLink)};
    if (opened.st_size > largest)
        return {Outcome::TooLarge, {}, tooLargeText(largest)};

    // The file may still grow while it is read: the bound holds for what is
    // read, not for what the size said.
    QByteArray bytes;
    bytes.reserve(qsizetype(opened.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Outcome::Unreadable, {}, unreadableText(errno)};
        if (got == 0)
            break;
        if (bytes.size() + got > largest)
            return {Outcome::TooLarge, {}, tooLargeText(largest)};
        bytes.append(chunk, got);
    }
    return {Outcome::Read, std::move(bytes), {}};
}

QString RegularFile::refusal(const QString &path)
{
    // A path that cannot even be looked at is left to whoever opens it to
    // report: that open fails the same way.
    const FileLook look = lookAtPath(QFile::encodeName(path));
    return look.lookedAt ? look.problem : QString();
}
