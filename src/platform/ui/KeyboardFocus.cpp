#include "KeyboardFocus.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QList>
#include <QWidget>

namespace KeyboardFocus {

namespace {

bool isReachable(const QWidget *scope, const QWidget *widget)
{
    return scope->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled()
        && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// The controls of scope in the window's focus order, which is the order
// they were made in unless a screen said otherwise.
QList<QWidget *> reachableControls(QWidget *scope)
{
    QList<QWidget *> controls;
    for (QWidget *widget = scope->nextInFocusChain(); widget && widget != scope; widget = widget->nextInFocusChain()) {
        if (isReachable(scope, widget))
            controls.append(widget);
    }
    return controls;
}

} // namespace

bool moveWithin(QWidget *scope, bool forward)
{
    return moveAmong(reachableControls(scope), scope->window()->focusWidget(), forward);
}

bool moveAmong(const QList<QWidget *> &controls, const QWidget *current, bool forward)
{
    if (controls.isEmpty())
        return false;
    const qsizetype at = controls.indexOf(current);
    const qsizetype next = at < 0 ? (forward ? 0 : controls.size() - 1)
                                  : (at + (forward ? 1 : controls.size() - 1)) % controls.size();
    controls.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool pressFocusedButton(const QWidget *scope)
{
    auto *button = qobject_cast<QAbstractButton *>(scope->window()->focusWidget());
    if (!button || !scope->isAncestorOf(button) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool isReturn(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace KeyboardFocus
