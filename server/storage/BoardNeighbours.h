#pragma once

#include "BoardQueries.h"
#include "Stored.h"

#include <algorithm>

// The rows right after or right before one row on a board, as every engine
// reads them. read(sql, count) runs one of BoardQueries's statements for
// the row.
class BoardNeighbours
{
public:
    template <typename Read>
    static Stored<QList<BoardRow>> after(const BoardQueries &queries, int count, Read read)
    {
        return read(queries.nearestAfter(), count);
    }

    // In board order.
    template <typename Read>
    static Stored<QList<BoardRow>> before(const BoardQueries &queries, int count, Read read)
    {
        Stored<QList<BoardRow>> rows = read(queries.nearestBefore(), count);
        std::reverse(rows.value.begin(), rows.value.end());
        return rows;
    }
};
