/*
 * Asks whether to challenge one player to beat a score, sends the challenge through the client and
 * then shows the outcome in the question's place. ask() stores the target and shows the question;
 * send() passes the target and the message on, and the answer returns through setSending(false)
 * and tell(). withdraw() is the way out unsent. The message field's read-only flag marks a
 * challenge on its way, and ask(), withdraw() and send() test it before they change anything.
 */
#include "ChallengeForm.h"

#include "LeaderboardClient.h"
#include "LeaderboardErrorText.h"

#include "KeyboardFocus.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ChallengeForm::ChallengeForm(LeaderboardClient &client, const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , client(client)
{
    setObjectName(QStringLiteral("challengeForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(device.fromPhone(6));

    question = new QWidget(this);
    auto *questionColumn = new QVBoxLayout(question);
    questionColumn->setContentsMargins(0, 0, 0, 0);
    questionColumn->setSpacing(device.fromPhone(6));
    auto *rule = new QFrame(question);
    rule->setProperty("rule", true);
    questionColumn->addWidget(rule);
    prompt = new QLabel(question);
    prompt->setObjectName(QStringLiteral("challengePrompt"));
    prompt->setWordWrap(true);
    questionColumn->addWidget(prompt);
    message = new QLineEdit(question);
    message->setObjectName(QStringLiteral("challengeMessage"));
    message->setAccessibleName(tr("Message with the challenge"));
    message->setPlaceholderText(tr("Add a message (optional)"));
    message->setMaxLength(maximumMessageLength);
    questionColumn->addWidget(message);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    cancelButton = new QPushButton(tr("Cancel"), question);
    cancelButton->setObjectName(QStringLiteral("challengeCancel"));
    cancelButton->setProperty("role", QStringLiteral("cancel"));
    sendButton = new QPushButton(tr("Send Challenge"), question);
    sendButton->setObjectName(QStringLiteral("challengeSend"));
    sendButton->setProperty("role", QStringLiteral("primary"));
    sendButton->setDefault(true);
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(sendButton, 1);
    questionColumn->addLayout(buttons);
    column->addWidget(question);

    outcome = new QLabel(this);
    outcome->setObjectName(QStringLiteral("challengeOutcome"));
    outcome->setProperty("quiet", true);
    outcome->setWordWrap(true);
    column->addWidget(outcome);

    // Hidden one by one, since the form's state is read from these flags: isAsking() looks at the
    // question's and withdraw() at the outcome's.
    question->hide();
    outcome->hide();
    hide();
    // Return in the message sends it, and goes no further: the sheet would
    // press whatever button has the focus once the message is sent.
    message->installEventFilter(this);
    connect(sendButton, &QPushButton::clicked, this, &ChallengeForm::send);
    connect(cancelButton, &QPushButton::clicked, this, &ChallengeForm::withdraw);
}

void ChallengeForm::ask(const QString &name, const QString &board, const QString &boardTitle, qint64 toBeat)
{
    // The answer to a challenge under way hides the question through tell(), so a new one asked
    // meanwhile would vanish unanswered.
    if (isSending())
        return;
    displayName = name;
    leaderboardId = board;
    score = toBeat;
    prompt->setText(tr("Challenge %1 to beat %2 on %3?").arg(name, QString::number(toBeat), boardTitle));
    message->clear();
    setSending(false);
    outcome->hide();
    question->show();
    show();
    message->setFocus(Qt::OtherFocusReason);
    Q_EMIT resized();
}

bool ChallengeForm::isAsking() const
{
    // isHidden() reads the question's own flag, so this holds while the sheet around it is not on
    // screen, when isVisible() would be false.
    return !question->isHidden();
}

// A challenge already on its way is not withdrawn: its outcome is still told.
bool ChallengeForm::withdraw()
{
    if (!isAsking() || isSending())
        return false;
    // Taken before hide(), which makes Qt move the focus off a control inside.
    const bool hadFocus = holdsFocus();
    question->hide();
    // ask() hid any earlier outcome, so withdrawing the question hides the whole form with it.
    setVisible(!outcome->isHidden());
    Q_EMIT resized();
    Q_EMIT done(hadFocus);
    return true;
}

bool ChallengeForm::holdsFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

void ChallengeForm::send()
{
    if (!isAsking() || isSending())
        return;
    setSending(true);
    // The answer can come after the form is gone, which the QPointer shows as null. The name is
    // copied for the text of that answer.
    client.challengePlayer(displayName, leaderboardId, score, message->text().trimmed(),
                           [form = QPointer<ChallengeForm>(this),
                            name = displayName](const std::optional<LeaderboardError> &error) {
                               if (!form)
                                   return;
                               // Cleared before tell(): left set, isSending() would stay true and
                               // ask() would turn down each later question.
                               form->setSending(false);
                               form->tell(error ? leaderboardErrorText(*error, tr("%1 was not challenged").arg(name))
                                                : tr("Challenge sent to %1.").arg(name));
                           });
}

bool ChallengeForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == message && event->type() == QEvent::KeyPress
        && KeyboardFocus::isReturn(static_cast<QKeyEvent *>(event))) {
        // send() does nothing while a challenge is on its way, yet the key is still taken here.
        send();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ChallengeForm::isSending() const
{
    return message->isReadOnly();
}

// The message holds the focus while it goes, so no control outside takes
// the keys meanwhile.
void ChallengeForm::setSending(bool sending)
{
    // Done before the buttons are disabled, since Qt takes the focus from a control that is
    // disabled.
    if (sending && holdsFocus())
        message->setFocus(Qt::OtherFocusReason);
    message->setReadOnly(sending);
    cancelButton->setEnabled(!sending);
    sendButton->setEnabled(!sending);
    sendButton->setText(sending ? tr("Sending…") : tr("Send Challenge"));
}

void ChallengeForm::tell(const QString &text)
{
    const bool hadFocus = holdsFocus();
    outcome->setText(text);
    outcome->show();
    question->hide();
    show();
    Q_EMIT resized();
    // Comes after resized(), so the view has refitted its card by then, and gives the focus as it
    // was before the question went.
    Q_EMIT done(hadFocus);
}

QList<QWidget *> ChallengeForm::controls() const
{
    return {message, cancelButton, sendButton};
}
