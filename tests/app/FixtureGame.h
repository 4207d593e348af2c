#pragma once

#include "Bundle.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalStoreLookups.h"
#include "TempProfile.h"

#include <memory>

// A game on the fixture packs, started on profile the way a player starts
// it; nobody is signed in, so the sign-in view comes first.
inline std::unique_ptr<Game> startFixtureGame(const TempProfile &profile,
                                              const DeviceProfile &device = DeviceProfile::phone())
{
    auto game = std::make_unique<Game>(Profile(profile.path()), Bundle({fixturePath(QStringLiteral("packs"))}), device);
    keepStoreLookupsLocal(*game);
    game->start();
    return game;
}
