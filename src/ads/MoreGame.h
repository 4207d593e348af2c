#pragma once

#include <QString>
#include <QUrl>

// One of the maker's other story games, as the more-games page lists it.
struct MoreGame
{
    QString name;
    QString pitch;
    QUrl link;
    bool operator==(const MoreGame &) const = default;
};
