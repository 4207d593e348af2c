#include "SaveProblemNotice.h"

#include "AlertView.h"
#include "AppLog.h"
#include "SettingsStore.h"

const QString SaveProblemNotice::title = QStringLiteral("Can't Save");

SaveProblemNotice::SaveProblemNotice(SettingsStore &store) : store(store)
{
    // A store may synchronize on any thread; the alert belongs to the main one.
    store.setSaveObserver([this](bool saving) { mainThread.post([this, saving] { savingChanged(saving); }); });
}

SaveProblemNotice::~SaveProblemNotice()
{
    store.setSaveObserver({});
}

void SaveProblemNotice::savingChanged(bool saving)
{
    if (saving) {
        qCInfo(lcApp, "Progress is being saved again");
        return;
    }
    AlertView::showNotice(
        title,
        QStringLiteral("Your latest progress can't be saved right now: the disk may be full, or the game's folder "
                       "read-only. Keep the game open and it will be saved as soon as it can be."),
        QStringLiteral("OK"));
}
