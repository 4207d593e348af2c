#pragma once

#include "ComposeViewController.h"
#include "SocialService.h"

#include <QObject>

class ActionSheet;
class CoinBalance;
class ShareContent;
class Screen;

// The share the story screen offers for coins: the player picks Facebook or
// Twitter, posts through its sheet, and every completed post pays 20 coins.
class RewardedShare : public QObject
{
    Q_OBJECT
public:
    static constexpr qint32 reward = 20;

    // host: the screen the sheets and alerts are shown over.
    RewardedShare(CoinBalance &coins, const ShareContent &content, Screen &host);

    // The sheet "Share us for 20 coins!": "Facebook" (0) and "Twitter" (1)
    // share there, "Cancel" (2) does nothing.
    ActionSheet *showServiceChoice();

    // The sheet for service with the game's post, or the "Sorry" alert when
    // the service cannot be reached.
    void shareTo(SocialService service);

private:
    void finished(SocialService service, ComposeViewController::Result result);

    CoinBalance &coins;
    const ShareContent &content;
    Screen &host;
};
