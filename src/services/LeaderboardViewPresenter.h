#pragma once

#include <functional>

// Where the leaderboard client shows the player their records: a screen that
// can put the leaderboards or the achievements view in front of itself and
// take it away again.
class LeaderboardViewPresenter
{
public:
    enum class ViewState { Leaderboards, Achievements };

    virtual ~LeaderboardViewPresenter() = default;

    // Shows the view in state; finished is called when the player is done with it.
    virtual void presentLeaderboardView(ViewState state, std::function<void()> finished) = 0;
    virtual void dismissLeaderboardView() = 0;
};
