#pragma once

#include "MoreGame.h"

#include <QList>

// The list of the maker's other games that ships with the game: a JSON file
// whose "games" array holds objects with "name", "pitch" and "link".
class MoreGamesCatalog
{
public:
    // The games of the file at path, in its order. A file that is missing or
    // damaged gives none, and an entry without a name or with a link that is
    // not an http or https address is left out, each with a log line.
    static QList<MoreGame> read(const QString &path);
};
