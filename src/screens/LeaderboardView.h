#pragma once

#include "DeviceProfile.h"
#include "LeaderboardViewPresenter.h"
#include "SheetOverlay.h"

#include <QList>
#include <QPointer>

#include <functional>

class ChallengeForm;
class FittingScrollArea;
class GroupForm;
class LeaderboardBoard;
class LeaderboardClient;
class QPushButton;
class QVBoxLayout;
class SegmentedChoice;

// The records as a card over the window: each leaderboard as the service
// ranks it — all time, this week or today, among everyone or the player's
// group — from its top and around the player, with the player's own line
// marked and a way to challenge the others shown, and on the group's boards
// a way to join or start a group, or its code; or each of the player's
// achievements with how far they have come. Done hands the view back to
// whoever showed it.
class LeaderboardView : public SheetOverlay
{
    Q_OBJECT
public:
    LeaderboardView(LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                    const DeviceProfile &device, std::function<void()> finished);

    void dismiss() { dismissSheet(); }

protected:
    // Escape puts a challenge's unsent question away first, then the view.
    void cancel() override;

private:
    void finish();
    QString style() const;
    void addLeaderboards(QVBoxLayout *rows);
    void addAchievement(QVBoxLayout *rows, const QString &identifier, const QString &title, double percent);
    void loadBoards();
    void askChallenge(LeaderboardBoard *board, const QString &displayName, qint64 score);
    void challengeDone(bool hadFocus);
    void groupChanged(bool hadFocus);
    void contentChanged();

    LeaderboardClient &client;
    DeviceProfile device;
    std::function<void()> finished;
    QPushButton *doneButton = nullptr;
    SegmentedChoice *periodChoice = nullptr;
    SegmentedChoice *scopeChoice = nullptr;
    FittingScrollArea *boardsArea = nullptr;
    QList<LeaderboardBoard *> boards;
    GroupForm *groupForm = nullptr;
    ChallengeForm *challengeForm = nullptr;
    // The challenge button the question came from, for the focus to go back to.
    QPointer<QWidget> challenger;
};
