#pragma once

#include "ServerOptions.h"

#include <QString>

#include <memory>

class LeaderboardStorage;

// The server's records, as the server and the operator's commands open them:
// in PostgreSQL when the options name a database, otherwise in the SQLite
// file in the data folder, which is made, the owner's alone, when missing.
class ServerData
{
public:
    // None, with the problem, when the folder or the database cannot be used.
    static std::unique_ptr<LeaderboardStorage> open(const ServerOptions &options, QString *problem);

private:
    static std::unique_ptr<LeaderboardStorage> openFile(const QString &folder, QString *problem);
    static std::unique_ptr<LeaderboardStorage> openDatabase(const QString &uri, QString *problem);
};
