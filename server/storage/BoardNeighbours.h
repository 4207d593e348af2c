#pragma once

#include "BoardQueries.h"
#include "Stored.h"

#include <algorithm>

// The rows right after or right before one row on a board, as every engine
// reads them: the rows that tie with it on that side, then as many of those
// beyond the tie as are still wanted. read(sql, count) runs one of
// BoardQueries's statements for the row.
class BoardNeighbours
{
public:
    template <typename Read>
    static Stored<QList<BoardRow>> after(const BoardQueries &queries, int count, Read read)
    {
        return nearestFirst(queries.tiesAfter(), queries.below(), count, read);
    }

    // In board order.
    template <typename Read>
    static Stored<QList<BoardRow>> before(const BoardQueries &queries, int count, Read read)
    {
        Stored<QList<BoardRow>> rows = nearestFirst(queries.tiesBefore(), queries.above(), count, read);
        std::reverse(rows.value.begin(), rows.value.end());
        return rows;
    }

private:
    template <typename Read>
    static Stored<QList<BoardRow>> nearestFirst(const QByteArray &ties, const QByteArray &beyond, int count,
                                                Read read)
    {
        Stored<QList<BoardRow>> rows = read(ties, count);
        if (!rows.isDone() || rows.value.size() >= count)
            return rows;
        const Stored<QList<BoardRow>> further = read(beyond, count - int(rows.value.size()));
        rows.status = further.status;
        rows.value += further.value;
        return rows;
    }
};
