/*
 * Builds everything a title screen needs and drives it with mouse clicks and label reads. The
 * parts are wired together as members, and the constructor then puts a LeaderboardClient over the
 * chosen service. A test may change the service or sign a player in before open(), which creates
 * the window and the screen; the label, click and overlay helpers work through those two and need
 * them to exist. Clicks run the event loop afterwards, so their results can be read at once.
 */
#pragma once

#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "LeaderboardClient.h"
#include "MoreGamesService.h"
#include "OverlayButtons.h"
#include "OverlayLayer.h"
#include "ScreenWindow.h"
#include "SettingsStore.h"
#include "TempProfile.h"
#include "TitleScreen.h"
#include "Zolvane.h"
#include "ZolvaneKeys.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

// The title screen as the first screen of its window, over a temporary
// profile and the embedded leaderboard service.
class TitleScreenHarness
{
public:
    explicit TitleScreenHarness(DeviceProfile device = DeviceProfile::phone())
        : device(device)
    {
        auto embedded = std::make_unique<EmbeddedLeaderboardService>(profile.path());
        // The plain pointer is taken before the move; the client owns the service from then on.
        service = embedded.get();
        useService(std::move(embedded));
    }
    // With another service than the embedded one, made for the profile folder.
    using ServiceMaker = std::function<std::unique_ptr<LeaderboardService>(const QString &folder)>;
    TitleScreenHarness(DeviceProfile device, const ServiceMaker &makeService)
        : device(device)
    {
        useService(makeService(profile.path()));
    }

    // Opens the window; every callback the opening caused has arrived.
    void open()
    {
        window = std::make_unique<ScreenWindow>(device);
        auto screen = std::make_unique<TitleScreen>(store, coins, bundle, *leaderboard, rating, moreGames, device);
        title = screen.get();
        window->setRootViewController(std::move(screen));
        window->show();
        settle();
    }

    // One pass may run a callback that posts another event, so three passes let short chains of
    // callbacks finish.
    static void settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    QString text(const QString &label) const { return title->findChild<QLabel *>(label)->text(); }
    void click(const QString &button)
    {
        QTest::mouseClick(title->findChild<QPushButton *>(button), Qt::LeftButton);
        settle();
    }
    QWidget *overlay() const { return window->overlays().current(); }
    // False when there is no overlay or it has no such button. After the click the pointer is only
    // compared with null, so the button may be gone by then.
    bool tap(const QString &buttonTitle)
    {
        QPushButton *button = overlay() ? buttonTitled(overlay(), buttonTitle) : nullptr;
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
        return button;
    }

    // The order of these members matters: the store takes a path in the profile, and the coins,
    // the rating and the page service use members above them. Destruction runs the other way, so
    // the window and its screen go before what they refer to.
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle = Bundle::shipped();
    DeviceProfile device;
    // Null when the harness was given another service.
    EmbeddedLeaderboardService *service = nullptr;
    std::unique_ptr<LeaderboardClient> leaderboard;
    Zolvane rating{store, coins, bundle,
                   ZolvaneConfiguration::forApplication(QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"),
                                                        QStringLiteral("1.0"))};
    MoreGamesService moreGames{QStringLiteral("0123456789abcdef0123456789abcdef"),
                               QStringLiteral("fedcba9876543210fedcba9876543210"),
                               bundle.pathForResource(QStringLiteral("more-games"), QStringLiteral("json"))};
    std::unique_ptr<ScreenWindow> window;
    // Owned by the window; null until a screen is made.
    TitleScreen *title = nullptr;

private:
    void useService(std::unique_ptr<LeaderboardService> leaderboardService)
    {
        // Nothing listens there: the rating prompt's lookups fail at once.
        rating.configuration().lookupHost = QStringLiteral("127.0.0.1:1");
        leaderboard = std::make_unique<LeaderboardClient>(profile.path(), std::move(leaderboardService));
    }
};
