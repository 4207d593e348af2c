#pragma once

#include "SheetOverlay.h"

class LeaderboardClient;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The leaderboard sign-in, as a form over the window: the player's display
// name, whether they are under age, and the badge they will be shown with.
// Sign In signs them in with the client; Not Now turns the sign-in down for
// the rest of the run.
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
    void nameEdited(const QString &name);

    LeaderboardClient &client;
    QLineEdit *nameField = nullptr;
    QCheckBox *underageBox = nullptr;
    QLabel *avatar = nullptr;
    QLabel *problem = nullptr;
    QPushButton *signInButton = nullptr;
};
