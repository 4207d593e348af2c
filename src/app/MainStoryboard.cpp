#include "MainStoryboard.h"

#include "Game.h"
#include "PackSelectScreen.h"
#include "SettingsScreen.h"
#include "Storyboard.h"
#include "TitleScreen.h"
#include "ViewController.h"

void MainStoryboard::registerScenes(Storyboard &storyboard, Game &game)
{
    storyboard.registerScene(QStringLiteral("title"), [&game] {
        return std::make_unique<TitleScreen>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                             game.rating(), game.services().moreGames, game.device());
    });
    storyboard.registerScene(QStringLiteral("settings"), [&game] {
        return std::make_unique<SettingsScreen>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                                game.rating(), game.shareContent(), game.device());
    });
    storyboard.registerScene(QStringLiteral("storyScreen"), [&game] {
        return std::make_unique<ViewController>(game.store(), game.coins(), game.bundle(), game.leaderboardClient(),
                                                game.rating(), game.services().rewardedVideo, game.shareContent(),
                                                game.device());
    });
    storyboard.registerScene(QStringLiteral("levelselect"), [&game] {
        return std::make_unique<PackSelectScreen>(game.store(), game.coins(), game.bundle(), game.device());
    });
    storyboard.setInitialScene(QStringLiteral("title"));
}
