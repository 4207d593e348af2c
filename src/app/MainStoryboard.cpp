#include "MainStoryboard.h"

#include "Game.h"
#include "PackSelectScreen.h"
#include "Scenes.h"
#include "SettingsScreen.h"
#include "Storyboard.h"
#include "TitleScreen.h"
#include "ViewController.h"

void MainStoryboard::registerScenes(Storyboard &storyboard, Game &game)
{
    storyboard.registerScene(Scenes::title, [&game] {
        return std::make_unique<TitleScreen>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                             game.rating(), game.services().moreGames, game.device());
    });
    storyboard.registerScene(Scenes::settings, [&game] {
        return std::make_unique<SettingsScreen>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                                game.rating(), game.shareContent(), game.device());
    });
    storyboard.registerScene(Scenes::story, [&game] {
        return std::make_unique<ViewController>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                                game.rating(), game.services().rewardedVideo, game.shareContent(),
                                                game.device());
    });
    storyboard.registerScene(Scenes::levelSelect, [&game] {
        return std::make_unique<PackSelectScreen>(game.store(), game.coins(), game.bundle(), game.device());
    });
    storyboard.setInitialScene(Scenes::title);
}
