#include "BoardRanking.h"

QList<BoardLine> BoardRanking::rank(const QList<BoardRow> &rows, qint64 aboveFirst, qint64 beforeFirst,
                                    const QString &callerId)
{
    QList<BoardLine> lines;
    for (const BoardRow &row : rows) {
        const qint64 place = beforeFirst + lines.size() + 1;
        const qint64 rank = lines.isEmpty()               ? aboveFirst + 1
                          : lines.back().row.value == row.value ? lines.back().rank
                                                                : place;
        lines.append({rank, row, !callerId.isEmpty() && row.playerId == callerId});
    }
    return lines;
}
