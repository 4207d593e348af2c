#include "BlankField.h"

#include <QFocusEvent>

BlankField::BlankField(int tag, const QFont &font, QWidget *parent)
    : QLineEdit(parent)
    , blankTag(tag)
{
    setObjectName(QStringLiteral("blank%1").arg(tag));
    setProperty("tag", tag);
    setFont(font);
    setPlaceholderText(QString());
    setClearButtonEnabled(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No input method: it would complete and correct the player's words.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    applyColour();
    connect(this, &QLineEdit::textEdited, this, [this] { Q_EMIT editedByPlayer(this); });
    connect(this, &QLineEdit::returnPressed, this, [this] { Q_EMIT shouldReturn(this); });
}

void BlankField::setAnswered(const QString &answer)
{
    setText(answer);
    markAnswered();
}

void BlankField::markAnswered()
{
    answered = true;
    // Let go of the focus first: a disabled field would hand it to the next
    // blank, as if the player had moved there.
    if (hasFocus())
        clearFocus();
    setEnabled(false);
    applyColour();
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

void BlankField::applyColour()
{
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid #000000; padding: 0;"
                                 " color: #000000; }")
                      .arg(answered ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
}
