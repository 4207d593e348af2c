#include "BlankField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

BlankField::BlankField(int tag, int count, const QFont &font, QWidget *parent)
    : QLineEdit(parent)
    , blankTag(tag)
    , blankCount(count)
{
    setObjectName(QStringLiteral("blank%1").arg(tag));
    setProperty("tag", tag);
    setFont(font);
    setPlaceholderText(QString());
    setClearButtonEnabled(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No input method: it would complete and correct the player's words.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Coloured by the palette it inherits, not a style sheet, which would be
    // matched field by field each time a long story is laid out.
    setFrame(false);
    connect(this, &QLineEdit::textEdited, this, [this] { Q_EMIT editedByPlayer(this); });
    connect(this, &QLineEdit::returnPressed, this, [this] { Q_EMIT shouldReturn(this); });
    nameForReaders();
}

void BlankField::nameForReaders()
{
    const QString place = tr("Blank %1 of %2").arg(blankTag).arg(blankCount);
    setAccessibleName(isEnabled() ? place : tr("%1, answered").arg(place));
}

void BlankField::colourFieldsIn(QWidget *holder)
{
    QPalette colours = holder->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, group == QPalette::Disabled ? Qt::green : Qt::red);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    holder->setPalette(colours);
}

void BlankField::setAnswered(const QString &answer)
{
    setText(answer);
    markAnswered();
}

void BlankField::markAnswered()
{
    // The focus goes back to the page first: a disabled field would hand it
    // to the next blank, as if the player had moved there.
    if (hasFocus())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    setEnabled(false);
    // A reader hears the new name, as a seeing player sees the green.
    nameForReaders();
}

bool BlankField::event(QEvent *event)
{
    // The one event that ends the field is not counted: nothing is left to
    // count down.
    if (event->type() == QEvent::DeferredDelete)
        return QLineEdit::event(event);
    ++eventDepth;
    const bool handled = isTypedCharacter(event) ? takeTypedCharacter(event) : QLineEdit::event(event);
    --eventDepth;
    return handled;
}

// Before a key reaches the field, the window asks whether the field wants
// it rather than a shortcut. A line edit that can be edited says yes to a
// character key with no command key held, whichever of its bindings the key
// matches; it finds that out by matching the key against every binding, the
// costliest part of a keystroke, so the field answers at once.
bool BlankField::isTypedCharacter(const QEvent *event) const
{
    if (event->type() != QEvent::ShortcutOverride || isReadOnly())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return key->key() < Qt::Key_Escape
        && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier);
}

bool BlankField::takeTypedCharacter(QEvent *event)
{
    event->accept();
    // What the line edit does with the question once it has answered it.
    return QWidget::event(event);
}

namespace {

// Switching to another window and back, or a popup, neither starts nor ends
// answering: the player has not moved.
bool isPlayersMove(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

void BlankField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isPlayersMove(event))
        Q_EMIT didBeginEditing(this);
}

void BlankField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isPlayersMove(event))
        Q_EMIT didEndEditing(this);
}

void BlankField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // A line one point wide along the inside of the edge, whatever the scale;
    // two on the blank being answered, so a player who moved there by Tab
    // sees where the keys go.
    const qreal line = hasFocus() ? 2.0 : 1.0;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, line));
    painter.drawRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2));
}
