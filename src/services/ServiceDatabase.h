#pragma once

#include "SqliteConnection.h"

#include <chrono>

// A service's own records file in the profile folder: durable as its owner
// asks, and waiting for another writer (a second game on the same profile)
// before it gives up. When the file cannot be used (damaged, another
// program's, a later version's it cannot read) it is left as it is and this
// run's records are kept in memory.
class ServiceDatabase
{
public:
    // A report waits this long for another game's write; the user interface
    // waits with it, so it is short, and what still fails is kept for later.
    static constexpr std::chrono::milliseconds defaultBusyTimeout{2000};

    using Durability = SqliteConnection::Durability;

    ServiceDatabase(const QString &path, const SqliteSchema &schema,
                    std::chrono::milliseconds busyTimeout = defaultBusyTimeout,
                    Durability durability = Durability::EachCommit);

    bool isPersistent() const { return persistent; }

    // A kept statement is one its caller keeps and runs many times.
    SqliteStatement prepare(const char *sql, bool kept = false) const { return connection.prepare(sql, kept); }
    bool transaction(const std::function<bool()> &work) const { return connection.transaction(work); }
    // With Durability::WhenSynced, puts every commit so far on the disk.
    bool syncCommits() const { return connection.syncCommits(); }

private:
    SqliteConnection connection;
    bool persistent = false;
};
