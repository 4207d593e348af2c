#include "LeaderboardViewHost.h"

#include "LeaderboardView.h"
#include "ScreensLog.h"

LeaderboardViewHost::LeaderboardViewHost(LeaderboardClient &client, QWidget &screen, const DeviceProfile &device)
    : client(client)
    , screen(screen)
    , device(device)
{
}

LeaderboardViewHost::~LeaderboardViewHost()
{
    // Its Done would otherwise come back to a host that is gone.
    dismissLeaderboardView();
}

void LeaderboardViewHost::presentLeaderboardView(ViewState state, std::function<void()> finished)
{
    if (shown) {
        qCInfo(lcScreens, "A leaderboard view is already shown");
        return;
    }
    shown = static_cast<LeaderboardView *>(
        SheetOverlay::present(std::make_unique<LeaderboardView>(client, state, device, std::move(finished)), &screen, true));
}

void LeaderboardViewHost::dismissLeaderboardView()
{
    if (shown)
        shown->dismiss();
}
