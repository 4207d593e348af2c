#include "RewardedShare.h"

#include "ActionSheet.h"
#include "AlertView.h"
#include "CoinBalance.h"
#include "Screen.h"
#include "ShareContent.h"

namespace {

// The services of the service choice, in the order of its buttons.
constexpr SocialService choices[] = {SocialService::Facebook, SocialService::Twitter};

struct Messages
{
    QString notWorking;
    QString notSent;
};

Messages messagesFor(SocialService service)
{
    switch (service) {
    case SocialService::Facebook:
        return {QStringLiteral("Facebook isn't working. Make sure you've signed in to Facebook through the Settings app!"),
                QStringLiteral("Sorry, the post did not go through.")};
    case SocialService::Twitter:
        return {QStringLiteral("Tweets aren't working. Make sure you've signed in to Twitter through the Twitter app!"),
                QStringLiteral("Sorry, the tweet did not go through.")};
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

RewardedShare::RewardedShare(CoinBalance &coins, const ShareContent &content, Screen &host)
    : coins(coins)
    , content(content)
    , host(host)
{
}

ActionSheet *RewardedShare::showServiceChoice()
{
    QStringList services;
    for (SocialService service : choices)
        services.append(serviceName(service));
    // The services are the first buttons, in order; Cancel comes after them.
    auto sheet = std::make_unique<ActionSheet>(QStringLiteral("Share us for 20 coins!"), QStringLiteral("Cancel"),
                                               QString(), services, this, [this](int buttonIndex) {
                                                   if (buttonIndex >= 0 && buttonIndex < int(std::size(choices)))
                                                       shareTo(choices[buttonIndex]);
                                               });
    sheet->setObjectName(QStringLiteral("serviceChoice"));
    return ActionSheet::showInView(std::move(sheet), &host);
}

void RewardedShare::shareTo(SocialService service)
{
    if (!ComposeViewController::isAvailableForServiceType(service)) {
        AlertView::showNotice(QStringLiteral("Sorry"), messagesFor(service).notWorking, QStringLiteral("OK"), &host);
        return;
    }
    std::unique_ptr<ComposeViewController> sheet = content.composeSheet(service);
    // The sheet may outlive the screen that owns this share.
    sheet->setCompletionHandler([share = QPointer(this), service](ComposeViewController::Result result) {
        if (share)
            share->finished(service, result);
    });
    ComposeViewController::present(std::move(sheet), host, true);
}

void RewardedShare::finished(SocialService service, ComposeViewController::Result result)
{
    if (result == ComposeViewController::Result::Cancelled) {
        AlertView::showNotice(QStringLiteral("Cancelled"), messagesFor(service).notSent, QStringLiteral("OK"), &host);
        return;
    }
    AlertView::showNotice(QStringLiteral("Bonus Coins!"), QStringLiteral("\r Thanks for sharing! You got 20 coins."),
                          QStringLiteral("Awesome!"), &host);
    coins.change(reward);
}
