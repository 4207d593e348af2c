#pragma once

#include <QString>

// Mounts seen by the calling thread alone, in a mount namespace of its own:
// a small disk that fills up for real, or a folder made read-only for
// everyone, root included. Everything is undone when this goes. Mounting
// needs the right to (root, or CAP_SYS_ADMIN); without it whyNot() says so.
class PrivateMount
{
public:
    PrivateMount();
    ~PrivateMount();
    PrivateMount(const PrivateMount &) = delete;
    PrivateMount &operator=(const PrivateMount &) = delete;

    // Empty when mounts can be made.
    QString whyNot() const { return problem; }

    // A memory disk of the given size over folder, hiding what it held.
    bool mountSmallDisk(const QString &folder, qint64 bytes);
    bool resizeSmallDisk(qint64 bytes);
    // Fills the small disk to its last byte; returns the bytes it took.
    qint64 fillSmallDisk();

    // The folder as it is, but nothing in it can be created, changed or
    // removed until makeWritable().
    bool makeReadOnly(const QString &folder);
    bool makeWritable();

private:
    bool fail(const char *what);

    int originalNamespace = -1;
    QString disk;
    QString readOnly;
    QString problem;
};
