#pragma once

#include "LeaderboardEntry.h"
#include "LeaderboardError.h"
#include "LeaderboardViewPresenter.h"
#include "SheetOverlay.h"

#include <QList>

#include <functional>
#include <optional>

class LeaderboardClient;
class QVBoxLayout;

// The records as a card over the window: each leaderboard as the service
// ranks it, best first, with the player's own line marked; or each of the
// player's achievements with how far they have come. Done hands the view
// back to whoever showed it.
class LeaderboardView : public SheetOverlay
{
    Q_OBJECT
public:
    // Lines shown from the top of a board; the player's own line follows
    // them when it ranks lower.
    static constexpr int topLines = 5;

    LeaderboardView(LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                    std::function<void()> finished);

    void dismiss() { dismissSheet(); }

protected:
    void cancel() override;

private:
    void addBoard(LeaderboardClient &client, const QString &identifier, const QString &title);
    void addAchievement(const QString &identifier, const QString &title, double percent);

    std::function<void()> finished;
    QVBoxLayout *rows = nullptr;
};
