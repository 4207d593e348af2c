#pragma once

#include <QString>

class PostgresConnection;

// The layout of the server's PostgreSQL database, as numbered migrations
// shipped in the program (migrations/NNNN-what.sql). schema_version holds
// one row per migration applied. Each is applied in its own transaction,
// under an advisory lock, so that several servers starting at once on one
// database apply it once.
class PostgresMigrations
{
public:
    // Applies the migrations the database lacks; false, with the reason,
    // when one fails or the database was brought further by a later server.
    static bool bringUpToDate(PostgresConnection &connection, QString *problem);
};
