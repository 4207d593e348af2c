#pragma once

#include "Game.h"
#include "ZolvaneKeys.h"

// A game in a test asks no real store: its lookups go to a local port where
// nothing listens, and fail at once. Set before the event loop runs.
inline void keepStoreLookupsLocal(Game &game)
{
    game.rating().configuration().lookupHost = QStringLiteral("127.0.0.1:1");
}
