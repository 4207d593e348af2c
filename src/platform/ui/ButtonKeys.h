#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;

// A screen's keyboard shortcuts for its buttons. The screen offers the
// keys it is sent, so a key pressed over an alert or a sheet never reaches a
// button beneath it; a button that is hidden or disabled ignores its key.
class ButtonKeys
{
public:
    // The key is added to the button's tooltip, after its title, where the
    // player finds it.
    void add(QAbstractButton *button, const QKeySequence &key);
    // Presses the button the key belongs to, if it can be pressed. True when
    // the key is one of these shortcuts.
    bool press(const QKeyEvent *event) const;

private:
    struct Shortcut
    {
        QPointer<QAbstractButton> button;
        QKeySequence key;
    };
    QList<Shortcut> shortcuts;
};
