/*
 * Gives the calling thread its own mount namespace, in which a small tmpfs can be mounted and a
 * folder made read-only, and puts the thread back in the old namespace at the end. Since the
 * namespace belongs to the thread, the object must be destroyed on the thread that made it. A
 * failed step leaves its message in problem, and from then on nothing new is mounted.
 */
#include "PrivateMount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

PrivateMount::PrivateMount()
{
    originalNamespace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (originalNamespace < 0) {
        fail("open the mount namespace");
        return;
    }
    // The thread's own copy of the mounts, none of which reach the host.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Called before close, which could overwrite the errno that the message is made from.
        fail("unshare the mount namespace");
        ::close(originalNamespace);
        originalNamespace = -1;
        return;
    }
    // A new namespace copies the sharing of the old one, so without this a later mount could still
    // spread to the host.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("make the mounts private");
}

PrivateMount::~PrivateMount()
{
    // The read-only folder goes first, as it may lie on the small disk. MNT_DETACH lets go of a
    // mount even while files on it are open.
    for (const QString &folder : {readOnly, disk}) {
        if (!folder.isEmpty())
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    if (originalNamespace >= 0) {
        ::setns(originalNamespace, CLONE_NEWNS);
        ::close(originalNamespace);
    }
}

bool PrivateMount::mountSmallDisk(const QString &folder, qint64 bytes)
{
    // After a failed constructor the thread may still see the host's mounts, so nothing may be
    // mounted.
    if (!problem.isEmpty())
        return false;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        return fail("mount a small disk");
    disk = folder;
    return true;
}

bool PrivateMount::resizeSmallDisk(qint64 bytes)
{
    // A remount replaces the mount's flags, so those of mountSmallDisk are given again.
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return ::mount(nullptr, QFile::encodeName(disk).constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                   options.constData())
            == 0
        || fail("resize the small disk");
}

qint64 PrivateMount::fillSmallDisk()
{
    QFile filler(disk + QStringLiteral("/filler"));
    // Unbuffered, so that each write meets the full disk itself and the sum counts only bytes
    // really taken.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 0;
    const QByteArray block(512, 'f');
    qint64 taken = 0;
    for (qint64 written; (written = filler.write(block)) > 0;)
        taken += written;
    return taken;
}

bool PrivateMount::makeReadOnly(const QString &folder)
{
    if (!problem.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return fail("bind the folder");
    // Set before the remount, so that the destructor detaches the bind even if the remount fails.
    // Two steps are needed because the kernel ignores MS_RDONLY in the call that makes a bind.
    readOnly = folder;
    return ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0
        || fail("make the folder read-only");
}

bool PrivateMount::makeWritable()
{
    // Leaving out MS_RDONLY clears it; the bind itself stays until the destructor.
    return ::mount(nullptr, QFile::encodeName(readOnly).constData(), nullptr, MS_BIND | MS_REMOUNT, nullptr) == 0
        || fail("make the folder writable");
}

bool PrivateMount::fail(const char *what)
{
    problem = QStringLiteral("cannot %1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}
