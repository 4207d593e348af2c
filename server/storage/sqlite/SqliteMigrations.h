#pragma once

#include <QString>

class SqliteConnection;

// The layout of the server's SQLite file, as numbered migrations shipped in
// the program (migrations/NNNN-what.sql). schema_version holds one row per
// migration applied; each is applied in its own transaction with its row, so
// two servers starting on one file apply it once.
class SqliteMigrations
{
public:
    // Applies the migrations the file lacks; false, with the reason, when
    // one fails or the file was written by a later server.
    static bool bringUpToDate(const SqliteConnection &connection, QString *problem);
};
