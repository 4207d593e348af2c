#include "AskFriends.h"

#include "AlertView.h"
#include "DocumentInteractionController.h"
#include "InstagramHandOff.h"
#include "Screen.h"

#include <QAbstractButton>

AskFriends::AskFriends(Screen &screen, const QAbstractButton &button, bool isPad)
    : QObject(&screen)
    , screen(screen)
    , isPad(isPad)
{
    connect(&button, &QAbstractButton::clicked, this, [this, &button] { ask(button); });
}

AskFriends::~AskFriends() = default;

void AskFriends::ask(const QWidget &button)
{
    if (!InstagramHandOff::isAvailable()) {
        AlertView::showNotice(QStringLiteral("Error"),
                              QStringLiteral("Instagram isn't working. Make sure you have Instagram set up!"),
                              QStringLiteral("Dismiss"));
        return;
    }
    docController = InstagramHandOff::handOff(screen);
    const QRect buttonFrame(button.mapTo(&screen, QPoint(0, 0)), button.size());
    docController->presentOpenInMenuFromRect(isPad ? buttonFrame : screen.rect(), &screen, true);
}
