#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

void ButtonKeys::add(QAbstractButton *button, const QKeySequence &key)
{
    button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), key.toString(QKeySequence::NativeText)));
    shortcuts.append({button, key});
}

bool ButtonKeys::press(const QKeyEvent *event) const
{
    // The keypad's arrows are the same keys to the player.
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const Shortcut &shortcut : shortcuts) {
        if (shortcut.key != pressed)
            continue;
        if (shortcut.button && shortcut.button->isVisible() && shortcut.button->isEnabled())
            shortcut.button->click();
        return true;
    }
    return false;
}
