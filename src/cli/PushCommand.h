#pragma once

#include "Profile.h"

#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

#include <functional>

// `quorrin push PAYLOAD`: hands a notification payload to the game running
// on the profile, or, when none runs there, has the game start with it as
// the notification it was launched from.
class PushCommand
{
public:
    // Exit codes: 0 delivered (or the game is to start with it), 1 not
    // delivered to the game that runs there (it did not confirm it, cannot be
    // reached, or the socket is another user's), 2 a malformed command or
    // payload.
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };
    using GameStarter = std::function<void(const QVariantMap &launchNotification)>;

    // startGame is called when no game runs on the profile; the game starts
    // once the command is done.
    PushCommand(const Profile &profile, GameStarter startGame);

    // arguments are the words after `push`.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

private:
    Profile profile;
    GameStarter startGame;
};
