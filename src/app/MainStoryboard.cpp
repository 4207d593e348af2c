#include "MainStoryboard.h"

#include "PackSelectScreen.h"
#include "Storyboard.h"
#include "ViewController.h"

void MainStoryboard::registerScenes(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                                    const DeviceProfile &device)
{
    Storyboard &main = Storyboard::storyboardWithName(QStringLiteral("Main"));
    main.registerScene(QStringLiteral("storyScreen"), [&store, &bundle, &leaderboard, &device] {
        return std::make_unique<ViewController>(store, bundle, leaderboard, device);
    });
    main.registerScene(QStringLiteral("levelselect"), [&store, &bundle, &device] {
        return std::make_unique<PackSelectScreen>(store, bundle, device);
    });
    main.setInitialScene(QStringLiteral("levelselect"));
}
