#pragma once

#include "DeviceProfile.h"

#include <QList>
#include <QWidget>

class LeaderboardClient;
class QLabel;
class QLineEdit;
class QPushButton;

// The leaderboards view's way into a group, under the group's boards: for a
// player in none, a code to join one by or a new one to start, and what came
// of it; for a player in one, its code, to give the others.
class GroupForm : public QWidget
{
    Q_OBJECT
public:
    // Room for a code typed with spaces or dashes between its letters.
    static constexpr int maximumCodeLength = 16;

    GroupForm(LeaderboardClient &client, const DeviceProfile &device, QWidget *parent = nullptr);

    // Shown with the group's boards, as the player's group now stands; put
    // away, it forgets what it told.
    void present(bool shown);
    // The controls offered, in the order Tab takes them.
    QList<QWidget *> controls() const;

Q_SIGNALS:
    // Its height changed, or what it offers.
    void resized();
    // The player is in another group now: its boards are theirs. The focus
    // was in the form.
    void groupChanged(bool hadFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void join();
    void start();
    bool isBusy() const;
    void setBusy(QPushButton *working, const QString &workingText);
    void finished(const QString &outcome, bool joined);
    void showGroup();

    LeaderboardClient &client;
    QWidget *offer = nullptr;
    QLineEdit *codeField = nullptr;
    QPushButton *joinButton = nullptr;
    QPushButton *startButton = nullptr;
    QLabel *member = nullptr;
    QLabel *outcome = nullptr;
};
