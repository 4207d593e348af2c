#pragma once

#include <QString>

// A player's profile folder: where the settings store and every service's
// own files live. The per-user data folder unless another one is given.
class Profile
{
public:
    explicit Profile(const QString &directory = {});

    // The folder, made if it is missing.
    QString directory() const;
    QString filePath(const QString &name) const;

private:
    QString path;
};
