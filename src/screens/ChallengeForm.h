#pragma once

#include "DeviceProfile.h"

#include <QList>
#include <QWidget>

class LeaderboardClient;
class QLabel;
class QLineEdit;
class QPushButton;

// The leaderboards view's question before a challenge goes out — whom, to
// beat what, on which board, with a short message if the player likes — and
// then what came of it: sent, or why not.
class ChallengeForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maximumMessageLength = 100;

    ChallengeForm(LeaderboardClient &client, const DeviceProfile &device, QWidget *parent = nullptr);

    void ask(const QString &displayName, const QString &leaderboardId, const QString &boardTitle, qint64 score);
    bool isAsking() const;
    // Puts the question away unsent; false when there was none to put away,
    // or it is already on its way.
    bool withdraw();
    // The controls of the question, in the order Tab takes them.
    QList<QWidget *> controls() const;

Q_SIGNALS:
    // Its height changed: it asks, or tells.
    void resized();
    // The question is gone, sent or not; the focus was in it.
    void done(bool hadFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();
    bool isSending() const;
    bool holdsFocus() const;
    void setSending(bool sending);
    void tell(const QString &outcome);

    LeaderboardClient &client;
    QWidget *question = nullptr;
    QLabel *prompt = nullptr;
    QLineEdit *message = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *sendButton = nullptr;
    QLabel *outcome = nullptr;
    QString displayName;
    QString leaderboardId;
    qint64 score = 0;
};
