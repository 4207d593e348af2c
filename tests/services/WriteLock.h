#pragma once

#include "SqliteConnection.h"

// Holds the write lock of a SQLite file while alive, as another game writing
// to it would, so that its owner's writes wait and then fail.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
    {
        locked = connection.open(path) && connection.execute("BEGIN EXCLUSIVE");
    }
    ~WriteLock() { release(); }

    bool isLocked() const { return locked; }
    void release()
    {
        if (locked)
            connection.execute("ROLLBACK");
        locked = false;
    }

private:
    SqliteConnection connection;
    bool locked = false;
};
