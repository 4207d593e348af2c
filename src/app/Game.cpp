#include "Game.h"

#include "AppIdentity.h"
#include "AppLog.h"
#include "EmbeddedLeaderboardService.h"
#include "LeaderboardClient.h"
#include "RemoteLeaderboardService.h"
#include "MainStoryboard.h"

#include <QIcon>

namespace {

// A promotion file is a line of text: a server that takes longer than this
// is as good as none. The scan runs beside the game, so nobody waits.
constexpr std::chrono::seconds promotionFetchTimeout{20};

// The window's icon at the sizes a desktop asks for, drawn ahead from the
// vector icon: a vector icon would be drawn anew at each size as the window
// first shows, a few milliseconds of the launch.
QIcon windowIcon(const Bundle &bundle)
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(bundle.pathForResource(QStringLiteral("quorrin-%1").arg(size), QStringLiteral("png")),
                     QSize(size, size));
    return icon;
}

} // namespace

Game::Game(const Profile &profile, Bundle bundle, const DeviceProfile &device,
           LeaderboardClientFactory makeLeaderboardClient)
    : profile(profile)
    , gameBundle(std::move(bundle))
    , deviceProfile(device)
    , settingsStore(profile.filePath(SettingsStore::fileNameInProfile()))
    , saveProblemNotice(settingsStore)
    , coinBalance(settingsStore)
    , settingsOfServices(ServiceSettings::forGame(gameBundle, profile))
    , outsideServices(settingsOfServices, gameBundle)
    , gameShareContent(settingsOfServices.webAddress(QStringLiteral("Sharing"), QStringLiteral("link")).value_or(QUrl()),
                       gameBundle)
    , makeLeaderboardClient(std::move(makeLeaderboardClient))
    , ratingPrompt(settingsStore, coinBalance, gameBundle,
                   ZolvaneConfiguration::forApplication(AppIdentity::name, AppIdentity::bundleID, AppIdentity::version))
    , pushInstallation(profile.directory())
    , notifications(profile.directory(), pushInstallation)
    , notificationHandler(settingsOfServices.webAddress(QStringLiteral("Store"), QStringLiteral("webHost"))
                              .value_or(QUrl())
                              .toString())
    , promotion(settingsStore, coinBalance,
                settingsOfServices.webAddress(QStringLiteral("CrossPromotion"), QStringLiteral("server")).value_or(QUrl()),
                promotionFetchTimeout)
    , mainStoryboard(QStringLiteral("Main"))
    , screenWindow(device)
    , delegate(*this)
{
    MainStoryboard::registerScenes(mainStoryboard, *this);
    screenWindow.setWindowIcon(windowIcon(gameBundle));
}

Game::~Game()
{
    if (!settingsStore.synchronize())
        qCWarning(lcApp, "The game ended without saving its last changes in %s",
                  qUtf8Printable(profile.directory()));
}

void Game::start(const QVariantMap &launchNotification)
{
    if (!launchNotification.isEmpty())
        notifications.noteArrival(launchNotification);
    delegate.applicationDidFinishLaunching(launchNotification);
    screenWindow.setRootViewController(mainStoryboard.instantiateInitialViewController());
    screenWindow.show();
    notifications.listen([this](const QVariantMap &payload) {
        delegate.applicationDidReceiveRemoteNotification(payload);
    });
    QMetaObject::invokeMethod(&ratingPrompt, &Zolvane::applicationLaunched, Qt::QueuedConnection);
}

LeaderboardClient &Game::leaderboardClient()
{
    if (!leaderboard) {
        leaderboard = makeLeaderboardClient ? makeLeaderboardClient(profile)
                                            : leaderboardClientFor(profile, settingsOfServices);
        leaderboard->checkAvailability();
    }
    return *leaderboard;
}

std::unique_ptr<LeaderboardClient> Game::leaderboardClientFor(const Profile &profile, const ServiceSettings &settings)
{
    const std::optional<QUrl> server = settings.webAddress(QStringLiteral("Leaderboard"), QStringLiteral("server"));
    if (!server)
        return embeddedLeaderboardClient(profile);
    const QString folder = profile.directory();
    return std::make_unique<LeaderboardClient>(folder, std::make_unique<RemoteLeaderboardService>(*server, folder));
}

std::unique_ptr<LeaderboardClient> Game::embeddedLeaderboardClient(const Profile &profile)
{
    const QString folder = profile.directory();
    return std::make_unique<LeaderboardClient>(folder, std::make_unique<EmbeddedLeaderboardService>(folder));
}
