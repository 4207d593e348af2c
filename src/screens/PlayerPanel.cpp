/*
 * Puts a picture beside three lines of text and fills them through two independent calls.
 * showPlayer reads the client's local player, writes the name and status at once and asks for the
 * photo, which arrives later through a callback. showAvailability writes the detail line alone, so
 * neither call disturbs what the other wrote. Until a player is found the card shows the guest
 * texts set at construction.
 */
#include "PlayerPanel.h"

#include "LeaderboardClient.h"
#include "RoundPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

PlayerPanel::PlayerPanel(LeaderboardClient &leaderboard, const DeviceProfile &device, QWidget *parent)
    : QFrame(parent)
    , leaderboard(leaderboard)
    , picture(new QLabel(this))
    , name(new QLabel(tr("Guest"), this))
    , status(new QLabel(tr("Not signed in to GameCenter"), this))
    , detail(new QLabel(this))
{
    // Half this side becomes the corner radius in the style sheet, so the empty square already
    // looks like a disc: a side of 56 gets a radius of 28.
    const int pictureSide = device.pictureFromPhone(56);
    setObjectName(QStringLiteral("playerCard"));
    setStyleSheet(QStringLiteral(
        "#playerCard { background: #fbf8f1; border: 1px solid #d8ccb4; border-radius: 12px; }"
        "#playerPicture { background: #e6dcc8; border-radius: %1px; }"
        "#playerName { color: #2b2b2b; font-size: %2px; font-weight: bold; }"
        "#playerStatus, #statusDetailLabel { color: #7a7264; font-size: %3px; }")
                      .arg(pictureSide / 2)
                      .arg(device.fromPhone(16))
                      .arg(device.fromPhone(12)));

    picture->setAccessibleName(tr("Your picture"));
    picture->setObjectName(QStringLiteral("playerPicture"));
    picture->setFixedSize(pictureSide, pictureSide);
    name->setObjectName(QStringLiteral("playerName"));
    status->setObjectName(QStringLiteral("playerStatus"));
    status->setWordWrap(true);
    detail->setObjectName(QStringLiteral("statusDetailLabel"));
    detail->setWordWrap(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(device.fromPhone(12), device.fromPhone(10), device.fromPhone(12), device.fromPhone(10));
    layout->setSpacing(device.fromPhone(12));
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(device.fromPhone(2));
    // Beside a photo taller than they are, the lines stand level with its middle.
    identity->addStretch(1);
    identity->addWidget(name);
    identity->addWidget(status);
    identity->addWidget(detail);
    identity->addStretch(1);
    layout->addLayout(identity, 1);
}

// The returned sentence is separate from the label's text: for a player called Ann who is of age
// it is "Ann signed in.", while the status line speaks of age and, after an availability change,
// of being signed in.
QString PlayerPanel::showPlayer(Check check)
{
    const std::optional<LeaderboardPlayer> player = leaderboard.localPlayer();
    if (!player)
        return QStringLiteral("No GameCenter player found.");
    name->setText(player->displayName);
    // An underage player leaves here, before the photo is asked for, so the picture stays as it
    // was.
    if (player->isUnderage) {
        status->setText(QStringLiteral("Player is underage"));
        return QStringLiteral("Underage player, %1, signed in.").arg(player->displayName);
    }
    status->setText(check == Check::AfterAvailabilityChanged ? QStringLiteral("Player is not underage and is signed-in")
                                                             : QStringLiteral("Player is not underage"));
    // The photo may come after the card has gone; it only ever sets the picture.
    leaderboard.loadLocalPlayerPhoto([shown = QPointer<QLabel>(picture)](const QImage &photo) {
        // The QPointer turns null when the label is destroyed, so a late photo is dropped.
        if (shown)
            showRoundPicture(shown, photo);
    });
    return QStringLiteral("%1 signed in.").arg(player->displayName);
}

void PlayerPanel::showAvailability(bool available, const QString &reason)
{
    if (available)
        detail->setText(
            QStringLiteral("Game Center is online, the current player is logged in, and this app is setup."));
    else
        detail->setText(reason);
}
