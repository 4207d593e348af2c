#pragma once

#include "SqliteDatabase.h"

// Holds the write lock of a SQLite file while alive, as another process
// writing to it would, so that its owner's writes fail.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
        : database(path, "")
    {
        locked = database.execute("BEGIN EXCLUSIVE");
    }
    ~WriteLock() { database.execute("ROLLBACK"); }

    bool isLocked() const { return locked; }

private:
    SqliteDatabase database;
    bool locked = false;
};
