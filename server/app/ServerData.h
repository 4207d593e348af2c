#pragma once

#include "SqliteLeaderboardStorage.h"

#include <QString>

// The server's records in its data folder, as the server and the operator's
// commands open them: the folder is made, the owner's alone, when missing.
class ServerData
{
public:
    // False, with the problem, when the folder or the database cannot be used.
    static bool open(const QString &folder, SqliteLeaderboardStorage &storage, QString *problem);
};
