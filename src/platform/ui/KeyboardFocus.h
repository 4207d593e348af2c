#pragma once

#include <QList>

class QKeyEvent;
class QWidget;

// How the keyboard moves about the game's window, as on any desktop: Tab
// and the arrow keys go from control to control within what the player
// sees (a screen, or the alert or sheet over it), and Return presses the
// control that has the focus.
namespace KeyboardFocus {

// Moves the focus to the next (or previous) control in scope that Tab may
// reach: shown, enabled, and taking the focus by Tab. It wraps around at
// the ends. False when scope has no such control.
bool moveWithin(QWidget *scope, bool forward);

// Moves the focus from current to the next (or previous) of controls,
// wrapping around; from outside them, to the first (or last). False when
// there are none.
bool moveAmong(const QList<QWidget *> &controls, const QWidget *current, bool forward);

// Presses the button in scope that has the focus, as a click would. False
// when the focus is on no button of scope.
bool pressFocusedButton(const QWidget *scope);

// Return or Enter, with no modifier but the keypad's.
bool isReturn(const QKeyEvent *event);

} // namespace KeyboardFocus
