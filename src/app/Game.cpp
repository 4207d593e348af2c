#include "Game.h"

#include "AppIdentity.h"
#include "AppLog.h"
#include "EmbeddedLeaderboardService.h"
#include "LeaderboardClient.h"
#include "MainStoryboard.h"

#include <QIcon>

Game::Game(const Profile &profile, Bundle bundle, const DeviceProfile &device,
           LeaderboardClientFactory makeLeaderboardClient)
    : profile(profile)
    , gameBundle(std::move(bundle))
    , deviceProfile(device)
    , settingsStore(profile.filePath(SettingsStore::fileNameInProfile()))
    , settingsOfServices(ServiceSettings::forGame(gameBundle, profile))
    , outsideServices(settingsOfServices, gameBundle)
    , makeLeaderboardClient(std::move(makeLeaderboardClient))
    , ratingPrompt(settingsStore, gameBundle,
                   ZolvaneConfiguration::forApplication(AppIdentity::name, AppIdentity::bundleID, AppIdentity::version))
    , mainStoryboard(QStringLiteral("Main"))
    , screenWindow(device)
    , delegate(*this)
{
    MainStoryboard::registerScenes(mainStoryboard, *this);
    screenWindow.setWindowIcon(QIcon(gameBundle.pathForResource(QStringLiteral("quorrin"), QStringLiteral("svg"))));
}

Game::~Game()
{
    if (!settingsStore.synchronize())
        qCWarning(lcApp, "The game ended without saving its last changes in %s",
                  qUtf8Printable(profile.directory()));
}

void Game::start()
{
    delegate.applicationDidFinishLaunching();
    screenWindow.setRootViewController(mainStoryboard.instantiateInitialViewController());
    screenWindow.show();
    QMetaObject::invokeMethod(&ratingPrompt, &Zolvane::applicationLaunched, Qt::QueuedConnection);
}

LeaderboardClient &Game::leaderboardClient()
{
    if (!leaderboard) {
        leaderboard = makeLeaderboardClient(profile);
        leaderboard->checkAvailability();
    }
    return *leaderboard;
}

std::unique_ptr<LeaderboardClient> Game::embeddedLeaderboardClient(const Profile &profile)
{
    const QString folder = profile.directory();
    return std::make_unique<LeaderboardClient>(folder, std::make_unique<EmbeddedLeaderboardService>(folder));
}
