#pragma once

#include "LeaderboardError.h"
#include "SheetOverlay.h"

#include <QImage>

#include <optional>

class LeaderboardClient;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The leaderboard sign-in, as a form over the window: the player's display
// name, whether they are under age, the photo they will be shown with (one
// they choose or a badge of their initials) and, optionally, the join code of
// their family's or class's group. Sign In signs them in with the client and
// waits for the service's answer; Not Now turns the sign-in down for the rest
// of the run.
class SignInView : public SheetOverlay
{
    Q_OBJECT
public:
    static constexpr int avatarSide = 64;

    explicit SignInView(LeaderboardClient &client);

protected:
    void cancel() override;

private:
    void signIn();
    void signInAnswered(const std::optional<LeaderboardError> &error);
    void setWaiting(bool waiting);
    void choosePhoto();
    void photoChosen(const QString &path);
    void useInitials();
    void showAvatar();
    void showProblem(const QString &text);

    LeaderboardClient &client;
    QLineEdit *nameField = nullptr;
    QLineEdit *groupField = nullptr;
    QCheckBox *underageBox = nullptr;
    QLabel *avatar = nullptr;
    QPushButton *useInitialsButton = nullptr;
    QLabel *problem = nullptr;
    QPushButton *signInButton = nullptr;
    bool waiting = false;
    QImage photo;
};
