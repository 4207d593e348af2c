#include "OperatorCommand.h"

#include "Players.h"

#include <QTextStream>

#include <cstdio>

int OperatorCommand::setHidden(LeaderboardStorage &storage, const QString &name, bool hidden)
{
    Players players(storage, &QDateTime::currentDateTimeUtc);
    const Outcome<PlayerRecord> player = players.setHidden(name, hidden);
    if (player.refusal) {
        QTextStream(stderr) << "quorrin-server: " << player.refusal->message << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << (hidden ? "Hidden from every board: " : "Back on the boards: ")
                        << player.value.displayName << " (" << player.value.playerId << ")" << Qt::endl;
    return 0;
}
