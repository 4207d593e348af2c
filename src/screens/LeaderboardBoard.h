#pragma once

#include "DeviceProfile.h"
#include "LeaderboardBoardRequest.h"
#include "LeaderboardEntry.h"
#include "LeaderboardError.h"

#include <QList>
#include <QWidget>

#include <optional>

class LeaderboardClient;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One leaderboard in the leaderboards view: its top lines and the page
// around the player, as the service ranks them for the period and the
// players chosen, with the player's own line marked and a way to challenge
// each other player shown. Until the service answers it says it is loading;
// when it cannot answer it says why.
class LeaderboardBoard : public QWidget
{
    Q_OBJECT
public:
    // Lines from the top of the board, then the page with the player's own
    // line in its middle where that is further down.
    static constexpr int topLines = 3;
    static constexpr int aroundLines = 5;

    LeaderboardBoard(const QString &leaderboardId, const QString &title, const DeviceProfile &device,
                     QWidget *parent = nullptr);

    QString leaderboardId() const { return objectName(); }
    QString title() const { return titleText; }

    // Shows the board's lines for the period and the players once the
    // service answers; an answer to an earlier load is not shown.
    void load(LeaderboardClient &client, BoardPeriod period, BoardScope scope);
    // The challenge buttons, top to bottom.
    QList<QPushButton *> challengeButtons() const;

Q_SIGNALS:
    // The player asked to challenge the other player to beat score here.
    void challengeAsked(const QString &displayName, qint64 score);
    // The answer is shown: new lines, or why there are none.
    void linesChanged();

private:
    struct Answers
    {
        QList<LeaderboardEntry> top;
        QList<LeaderboardEntry> around;
        std::optional<LeaderboardError> error;
        int received = 0;
    };

    void clearLines();
    void showNote(const QString &text);
    void showAnswers(const Answers &answers);
    QWidget *entryLine(const LeaderboardEntry &entry, int rankWidth, qint64 ownValue);
    void addLine(QWidget *line);

    QString titleText;
    DeviceProfile device;
    QVBoxLayout *lines = nullptr;
    int loads = 0;
};
