#include "BlankEditing.h"

#include "AlertView.h"
#include "DelayedCalls.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPage.h"
#include "StoryProgress.h"

namespace {
const QString helpNudgeCall = QStringLiteral("showHelpAlert");
} // namespace

BlankEditing::BlankEditing(StoryPage &page, QWidget &screen, SettingsStore &store, const StoryProgress &progress,
                           const DeviceProfile &device, DelayedCalls &delayedCalls)
    : QObject(&screen)
    , page(page)
    , screen(screen)
    , store(store)
    , progress(progress)
    , device(device)
    , delayedCalls(delayedCalls)
{
}

void BlankEditing::textFieldDidBeginEditing(BlankField *field)
{
    delayedCalls.perform(helpNudgeCall, helpNudgeMilliseconds, [this] { showHelpAlert(); });

    store.setFloat(SettingsKeys::originalScrollviewPos, float(page.contentOffset().y()));
    store.synchronize();

    answering = {field->tag(), field, progress.record().answer(field->tag())};

    // Centred in what the keyboard would leave of the screen, even where
    // that takes the page past its top.
    const float keyboardHeight = device.isPad() ? 264.0f : 216.0f;
    const long middleOfViewableView = long((float(device.screenSize().height()) - keyboardHeight) * 0.5f);
    page.setContentOffset(QPointF(0, field->geometry().y() - middleOfViewableView), true);
    Q_EMIT answeringChanged(true);
}

void BlankEditing::textFieldDidEndEditing(BlankField *)
{
    delayedCalls.cancel(helpNudgeCall);
    Q_EMIT answeringChanged(false);
    scrollBackToOriginalPosition();
}

bool BlankEditing::textFieldShouldReturn(BlankField *)
{
    scrollBackToOriginalPosition();
    // The keys stay with the story, for Tab to the next blank.
    screen.setFocus(Qt::OtherFocusReason);
    return true;
}

void BlankEditing::scrollBackToOriginalPosition()
{
    page.setContentOffset(QPointF(0, store.floatForKey(SettingsKeys::originalScrollviewPos)), true);
}

// Shown the first time a blank holds the player for a while, then only
// every fourth time, so it helps without nagging.
void BlankEditing::showHelpAlert()
{
    if (popupcounter % 4 == 0) {
        auto alert = std::make_unique<AlertView>(
            QStringLiteral("Need Help?"),
            QStringLiteral("See how long the word is and get other hints by clicking the Help button above!"), &screen);
        alert->addButton(QStringLiteral("OK"));
        AlertView::show(std::move(alert));
    }
    ++popupcounter;
}
