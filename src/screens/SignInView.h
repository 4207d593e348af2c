#pragma once

#include "SheetOverlay.h"

#include <QImage>

class LeaderboardClient;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The leaderboard sign-in, as a form over the window: the player's display
// name, whether they are under age, and the photo they will be shown with,
// either one they choose or a badge of their initials. Sign In signs them in
// with the client; Not Now turns the sign-in down for the rest of the run.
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
    void choosePhoto();
    void photoChosen(const QString &path);
    void useInitials();
    void showAvatar();
    void showProblem(const QString &text);

    LeaderboardClient &client;
    QLineEdit *nameField = nullptr;
    QCheckBox *underageBox = nullptr;
    QLabel *avatar = nullptr;
    QPushButton *useInitialsButton = nullptr;
    QLabel *problem = nullptr;
    QPushButton *signInButton = nullptr;
    QImage photo;
};
