#pragma once

#include "MainThreadCalls.h"

#include <QString>

class SettingsStore;

// Tells the player, each time saving starts to fail (a full disk, a
// read-only folder), that their progress cannot be saved for now. The store
// keeps what is not saved and commits it once it can.
class SaveProblemNotice
{
public:
    explicit SaveProblemNotice(SettingsStore &store);
    ~SaveProblemNotice();
    SaveProblemNotice(const SaveProblemNotice &) = delete;
    SaveProblemNotice &operator=(const SaveProblemNotice &) = delete;

    static const QString title;

private:
    void savingChanged(bool saving);

    SettingsStore &store;
    MainThreadCalls mainThread;
};
