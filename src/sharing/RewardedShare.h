#pragma once

#include "ComposeViewController.h"
#include "SocialService.h"

#include <QObject>
#include <QPointer>

class ActionSheet;
class ActionSheetDelegate;
class AlertViewDelegate;
class CoinBalance;
class ShareContent;
class Screen;

// The share the story screen offers for coins: the player picks Facebook or
// Twitter, posts through its sheet, and every completed post pays 20 coins.
// The host screen, which owns it, stays the delegate of the service choice
// and of the alerts, and hands the service choice's buttons back here.
class RewardedShare : public QObject
{
    Q_OBJECT
public:
    static constexpr qint32 reward = 20;

    // host: the screen the sheets are shown over.
    // alertDelegate: the delegate of the alerts the share shows (the host
    // screen; they only close).
    RewardedShare(CoinBalance &coins, const ShareContent &content, Screen &host, AlertViewDelegate &alertDelegate);

    // The sheet "Share us for 20 coins!": "Facebook" (0), "Twitter" (1),
    // "Cancel" (2), with delegate as its delegate.
    ActionSheet *showServiceChoice(ActionSheetDelegate &delegate);
    // Whether sheet is the service choice this share showed last, for a
    // delegate that shows other sheets too.
    bool isServiceChoice(const ActionSheet &sheet) const;
    // The service choice's button: 0 shares to Facebook, 1 to Twitter, any
    // other does nothing.
    void serviceChoiceClickedButtonAtIndex(int buttonIndex);

    // The sheet for service with the game's post, or the "Sorry" alert when
    // the service cannot be reached.
    void shareTo(SocialService service);

private:
    void finished(SocialService service, ComposeViewController::Result result);
    void showAlert(const QString &title, const QString &message, const QString &button);

    CoinBalance &coins;
    const ShareContent &content;
    Screen &host;
    AlertViewDelegate &alertDelegate;
    QPointer<ActionSheet> serviceChoice;
};
