#pragma once

#include "Stored.h"
#include "StorageRecords.h"

#include <algorithm>

// The rows on either side of one row as every engine reads them
// (BoardQueries::rowsAround): those before it, nearest first, then those
// after it, each with its side.
class BoardNeighbours
{
public:
    static Stored<RowsAround> split(const Stored<QList<BoardRow>> &rows, const QList<int> &sides)
    {
        if (!rows.isDone())
            return {rows.status, {}};
        RowsAround around;
        for (qsizetype i = 0; i < rows.value.size(); ++i)
            (sides.value(i) == 0 ? around.before : around.after).append(rows.value[i]);
        std::reverse(around.before.begin(), around.before.end());
        return {StorageStatus::Done, around};
    }
};
