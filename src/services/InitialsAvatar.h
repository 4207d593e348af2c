#pragma once

#include <QImage>
#include <QString>

// A stand-in photo for a player who has none: the initials of the display name
// on a round badge whose colour comes from the name, so it never changes.
class InitialsAvatar
{
public:
    static QString initials(const QString &displayName);
    static QImage render(const QString &displayName, int size);
};
