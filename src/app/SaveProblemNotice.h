#pragma once

#include "MainThreadCalls.h"

#include <QObject>

class SettingsStore;

// Tells the player, each time saving starts to fail (a full disk, a
// read-only folder), that their progress cannot be saved for now. The store
// keeps what is not saved and commits it once it can.
class SaveProblemNotice : public QObject
{
    Q_OBJECT
public:
    explicit SaveProblemNotice(SettingsStore &store, QObject *parent = nullptr);
    ~SaveProblemNotice() override;

    static const QString title;

private:
    void savingChanged(bool saving);

    SettingsStore &store;
    MainThreadCalls mainThread;
};
