#pragma once

#include "CloseForms.h"

#include <QLabel>

class Announcer;
class DeviceProfile;
class BlankEditing;
class BlankField;
class StoryPage;

// A note by the blank being answered while the player's text is nearly the
// answer (a plural for a singular, the American spelling for the British,
// digits for a number word), so that the player changes the word's form
// rather than the word. It shows just below the field, scrolling with the
// page, and a screen reader hears it; it goes as soon as the text changes or
// the blank is left or answered, and pays, stores and counts nothing.
class NearMissNote : public QLabel
{
    Q_OBJECT
public:
    NearMissNote(StoryPage &page, const BlankEditing &editing, Announcer &announcer, const DeviceProfile &device);

private:
    void answeringChanged(bool answering);
    void textEdited();
    void showBelow(const BlankField &field);

    const BlankEditing &editing;
    Announcer &announcer;
    const CloseForms closeForms;
    // The blank being answered's edits, while it is.
    QMetaObject::Connection typing;
};
