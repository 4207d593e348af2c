#pragma once

#include "ActiveBlank.h"
#include "DeviceProfile.h"

#include <QObject>

class DelayedCalls;
class SettingsStore;
class StoryPage;
class StoryProgress;

// A blank being answered, from the player's click into it to leaving it:
// the page centres it above where a keyboard would be, a nudge offers help
// after a long stay, and leaving scrolls the page back to where it was.
class BlankEditing : public QObject
{
    Q_OBJECT
public:
    static constexpr int helpNudgeMilliseconds = 40000;

    // screen: where the keys go once an answer is entered, and the help
    // nudge shows.
    BlankEditing(StoryPage &page, QWidget &screen, SettingsStore &store, const StoryProgress &progress,
                 const DeviceProfile &device, DelayedCalls &delayedCalls);

    // The blank being answered, or the last one that was.
    const ActiveBlank &blank() const { return answering; }

    void textFieldDidBeginEditing(BlankField *field);
    void textFieldDidEndEditing(BlankField *field);
    bool textFieldShouldReturn(BlankField *field);
    void showHelpAlert();
    void scrollBackToOriginalPosition();

Q_SIGNALS:
    // A blank is being answered (Help offered), or none is (Ask Friends).
    void answeringChanged(bool answering);

private:
    StoryPage &page;
    QWidget &screen;
    SettingsStore &store;
    const StoryProgress &progress;
    const DeviceProfile device;
    DelayedCalls &delayedCalls;
    ActiveBlank answering;
    int popupcounter = 0;
};
