#pragma once

#include <QString>

class LeaderboardStorage;

// What the operator does from the command line, on the same database the
// server uses (servers running on it see the change at their next request).
class OperatorCommand
{
public:
    // Hides the player from every board, or shows them again; the exit code.
    static int setHidden(LeaderboardStorage &storage, const QString &name, bool hidden);
};
