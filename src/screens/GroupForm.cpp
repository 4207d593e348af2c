/*
 * Lets a player with no group join one by code or start one, and shows a player in a group that
 * group's code. join() and start() both run setBusy(), ask the client and end in finished(), which
 * tells the result and signals groupChanged() only on success. showGroup() picks between the offer
 * and the code from what the client says of the local player, so no group is stored here. The code
 * field's read-only flag marks a request under way and keeps a second from starting.
 */
#include "GroupForm.h"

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

namespace {

QLabel *quietLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("quiet", true);
    label->setWordWrap(true);
    // Selectable, so a group code shown in the member or outcome line can be copied with the
    // mouse.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

GroupForm::GroupForm(LeaderboardClient &client, const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , client(client)
{
    setObjectName(QStringLiteral("groupForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(device.fromPhone(6));
    auto *rule = new QFrame(this);
    rule->setProperty("rule", true);
    column->addWidget(rule);

    offer = new QWidget(this);
    auto *offerColumn = new QVBoxLayout(offer);
    offerColumn->setContentsMargins(0, 0, 0, 0);
    offerColumn->setSpacing(device.fromPhone(6));
    auto *joinHeading = new QLabel(tr("Join a Group"), offer);
    joinHeading->setProperty("board", true);
    offerColumn->addWidget(joinHeading);
    auto *joinLine = new QHBoxLayout;
    joinLine->setSpacing(device.fromPhone(8));
    codeField = new QLineEdit(offer);
    codeField->setObjectName(QStringLiteral("groupCodeField"));
    codeField->setAccessibleName(tr("Group code"));
    codeField->setPlaceholderText(tr("Code, like K7M2QX"));
    codeField->setMaxLength(maximumCodeLength);
    joinButton = new QPushButton(tr("Join"), offer);
    joinButton->setObjectName(QStringLiteral("groupJoin"));
    joinButton->setAccessibleName(tr("Join the group"));
    joinButton->setProperty("role", QStringLiteral("primary"));
    joinLine->addWidget(codeField, 1);
    joinLine->addWidget(joinButton);
    offerColumn->addLayout(joinLine);
    auto *startNote = quietLabel(QStringLiteral("groupStartNote"), offer);
    startNote->setText(tr("Or start a new one, with a code for your family or class to join it by."));
    offerColumn->addWidget(startNote);
    startButton = new QPushButton(tr("Start a Group"), offer);
    startButton->setObjectName(QStringLiteral("groupStart"));
    startButton->setAccessibleName(tr("Start a Group"));
    offerColumn->addWidget(startButton);
    column->addWidget(offer);

    member = quietLabel(QStringLiteral("groupMember"), this);
    column->addWidget(member);
    outcome = quietLabel(QStringLiteral("groupOutcome"), this);
    column->addWidget(outcome);

    member->hide();
    outcome->hide();
    hide();
    // Return in the field joins, and goes no further: the sheet would press
    // whatever button has the focus meanwhile.
    codeField->installEventFilter(this);
    connect(joinButton, &QPushButton::clicked, this, &GroupForm::join);
    connect(startButton, &QPushButton::clicked, this, &GroupForm::start);
}

void GroupForm::present(bool shown)
{
    // Cleared only when put away: after a join the view presents the form again, still shown, and
    // the line about the new group has to outlast that.
    if (!shown) {
        outcome->hide();
        codeField->clear();
    }
    // Nobody signed in has no group to join or show.
    const bool signedIn = client.localPlayer().has_value();
    setVisible(shown && signedIn);
    showGroup();
    Q_EMIT resized();
}

void GroupForm::showGroup()
{
    const QString code = client.localPlayer().value_or(LeaderboardPlayer{}).groupCode;
    // An empty code means no group: the offer shows and the member line does not. With a code such
    // as K7M2QX it is the other way round.
    offer->setVisible(code.isEmpty());
    member->setVisible(!code.isEmpty());
    member->setText(tr("Group %1").arg(code));
    member->setAccessibleName(tr("Your group's code is %1").arg(code));
}

void GroupForm::join()
{
    if (isBusy())
        return;
    const QString code = codeField->text().trimmed();
    if (code.isEmpty()) {
        // Nothing was asked of the client, so finished() only tells this: with joined false it
        // sends no groupChanged() and keeps the focus on the field.
        finished(tr("Type the code of the group to join it."), false);
        return;
    }
    // Comes before the request, so that finished() undoes it whenever the answer arrives, even
    // during the call.
    setBusy(joinButton, tr("Joining…"));
    client.joinGroup(code, [form = QPointer<GroupForm>(this)](const std::optional<LeaderboardError> &error) {
        if (!form)
            return;
        // Read back from the client rather than from the field, so the text names the player's
        // group as the client holds it, not the code as typed.
        const QString code = form->client.localPlayer().value_or(LeaderboardPlayer{}).groupCode;
        form->finished(error ? leaderboardErrorText(*error, tr("No group joined"))
                             : tr("You joined group %1.").arg(code),
                       !error);
    });
}

void GroupForm::start()
{
    if (isBusy())
        return;
    setBusy(startButton, tr("Starting…"));
    client.createGroup([form = QPointer<GroupForm>(this)](const QString &code, const std::optional<LeaderboardError> &error) {
        if (!form)
            return;
        form->finished(error ? leaderboardErrorText(*error, tr("No group started"))
                             : tr("Your group's code is %1. Give it to your family or class.").arg(code),
                       !error);
    });
}

bool GroupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == codeField && event->type() == QEvent::KeyPress
        && KeyboardFocus::isReturn(static_cast<QKeyEvent *>(event))) {
        // A second Return while the service answers is taken too, but join() then returns at once.
        join();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool GroupForm::isBusy() const
{
    return codeField->isReadOnly();
}

// The field holds the focus while the service answers, so no control
// outside takes the keys meanwhile.
void GroupForm::setBusy(QPushButton *working, const QString &workingText)
{
    const QWidget *focus = QApplication::focusWidget();
    // Moved before the buttons are disabled: Qt would pass the focus on from a disabled button,
    // perhaps out of the form.
    if (focus && isAncestorOf(focus))
        codeField->setFocus(Qt::OtherFocusReason);
    codeField->setReadOnly(true);
    joinButton->setEnabled(false);
    startButton->setEnabled(false);
    // Only the pressed button changes its text; finished() need not know which it was, as it
    // restores both.
    working->setText(workingText);
    outcome->hide();
}

void GroupForm::finished(const QString &text, bool joined)
{
    codeField->setReadOnly(false);
    joinButton->setEnabled(true);
    startButton->setEnabled(true);
    joinButton->setText(tr("Join"));
    startButton->setText(tr("Start a Group"));
    const QWidget *focus = QApplication::focusWidget();
    // Read before showGroup(), which after a join hides the offer and the focused control with it.
    const bool hadFocus = focus && isAncestorOf(focus);
    outcome->setText(text);
    outcome->show();
    showGroup();
    // The keys stay on the field to try another code.
    if (hadFocus && !joined)
        codeField->setFocus(Qt::OtherFocusReason);
    Q_EMIT resized();
    // Passes on the focus as it was before the offer went, so the listener can place it anew.
    if (joined)
        Q_EMIT groupChanged(hadFocus);
}

QList<QWidget *> GroupForm::controls() const
{
    return {codeField, joinButton, startButton};
}
