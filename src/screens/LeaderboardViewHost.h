#pragma once

#include "DeviceProfile.h"
#include "LeaderboardViewPresenter.h"

#include <QPointer>

class LeaderboardClient;
class LeaderboardView;
class QWidget;

// Shows the leaderboard client's record views over one screen, one at a time,
// and takes the one still shown away when the screen goes.
class LeaderboardViewHost : public LeaderboardViewPresenter
{
public:
    LeaderboardViewHost(LeaderboardClient &client, QWidget &screen, const DeviceProfile &device);
    ~LeaderboardViewHost() override;
    LeaderboardViewHost(const LeaderboardViewHost &) = delete;
    LeaderboardViewHost &operator=(const LeaderboardViewHost &) = delete;

    void presentLeaderboardView(ViewState state, std::function<void()> finished) override;
    void dismissLeaderboardView() override;

private:
    LeaderboardClient &client;
    QWidget &screen;
    DeviceProfile device;
    QPointer<LeaderboardView> shown;
};
