#pragma once

#include "LeaderboardViewPresenter.h"
#include "SheetOverlay.h"

#include <functional>

class LeaderboardClient;
class QVBoxLayout;

// The player's records as a card over the window: their best score on each
// leaderboard, or each achievement with how far they have come. Done hands
// the view back to whoever showed it.
class LeaderboardView : public SheetOverlay
{
    Q_OBJECT
public:
    LeaderboardView(const LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                    std::function<void()> finished);

    void dismiss() { dismissSheet(); }

protected:
    void cancel() override;

private:
    void addRow(const QString &identifier, const QString &title, const QString &value, double progress);

    std::function<void()> finished;
    QVBoxLayout *rows = nullptr;
};
