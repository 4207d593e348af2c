#pragma once

#include <QFileDevice>
#include <QString>

class QFile;

// The files the game writes hold the player's progress, records and device
// token: each is readable and writable by the player's own account alone,
// whatever the folder around it allows.
class PrivateFile
{
public:
    static constexpr QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    enum class Creation {
        Created,
        NameTaken, // something is at the name: a file, a folder, a link
        Failed,
    };

    // Makes a new, empty file at path and opens file on it for writing. The
    // name must be free: a link planted there is never followed, and what
    // was there is left as it was. problem says why when it is not Created.
    static Creation createNew(QFile &file, const QString &path, QString *problem);
};
