#pragma once

#include <QString>

// The player's profile folder: where the settings store and every service's
// own files live. The per-user data folder unless --profile chose another.
class Profile
{
public:
    static QString directory();
    static void setDirectory(const QString &path);
    static QString filePath(const QString &name);
};
