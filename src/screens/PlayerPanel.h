#pragma once

#include "DeviceProfile.h"

#include <QFrame>

class LeaderboardClient;
class QLabel;

// The title screen's card for the player's GameCenter identity: their round
// photo, their name and age standing, and why GameCenter is or is not there
// for them.
class PlayerPanel : public QFrame
{
    Q_OBJECT
public:
    // The screen fills the card as it appears and again whenever the client's
    // availability changes; only the second time calls the player signed in.
    enum class Check { OnAppearing, AfterAvailabilityChanged };

    PlayerPanel(LeaderboardClient &leaderboard, const DeviceProfile &device, QWidget *parent);

    // Returns what the status line says of the player. With no player the
    // card keeps what it showed.
    QString showPlayer(Check check);
    // The reason is shown only while GameCenter is unavailable.
    void showAvailability(bool available, const QString &reason);

private:
    LeaderboardClient &leaderboard;
    QLabel *picture;
    QLabel *name;
    QLabel *status;
    QLabel *detail;
};
