#pragma once

#include "Profile.h"

#include <QStringList>
#include <QTextStream>

class SettingsStore;

// `quorrin defaults`: reads, writes and deletes keys of the player's settings
// store from the command line, also while the game has the store open.
class DefaultsCommand
{
public:
    // Exit codes: 0 done, 1 a key that is not there or a failed save, 2 a
    // malformed command or value.
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    explicit DefaultsCommand(const Profile &profile) : profile(profile) {}

    // arguments are the words after `defaults`.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

private:
    int read(SettingsStore &store, const QStringList &arguments, QTextStream &out, QTextStream &err);
    int write(SettingsStore &store, const QStringList &arguments, QTextStream &err);
    int remove(SettingsStore &store, const QStringList &arguments, QTextStream &err);
    int usage(QTextStream &err);
    int save(SettingsStore &store, QTextStream &err);

    Profile profile;
};
