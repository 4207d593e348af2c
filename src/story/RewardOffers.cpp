#include "RewardOffers.h"

#include "AlertView.h"
#include "RewardedShare.h"
#include "RewardedVideoNetwork.h"
#include "Screen.h"
#include "StoryLog.h"
#include "Zolvane.h"

RewardOffers::RewardOffers(Screen &screen, CoinBalance &coins, Zolvane &rating, RewardedVideoNetwork &videos,
                           const ShareContent &shareContent)
    : QObject(&screen)
    , screen(screen)
    , rating(rating)
    , videos(videos)
    , share(std::make_unique<RewardedShare>(coins, shareContent, screen))
{
}

RewardOffers::~RewardOffers() = default;

void RewardOffers::cacheVideo()
{
    videos.cacheRewardedVideo(videoLocation);
}

void RewardOffers::playVideo()
{
    if (!videos.hasRewardedVideo(videoLocation)) {
        qCInfo(lcStory, "There is no rewarded video to show yet");
        return;
    }
    qCInfo(lcStory, "Showing a rewarded video");
    videos.showRewardedVideo(videoLocation);
}

void RewardOffers::nextPressed()
{
    rating.logEvent(true);
    if (rating.eventCount() != shareOfferEventCount)
        return;
    auto alert = std::make_unique<AlertView>(
        QStringLiteral("Share to Get Coins!"),
        QStringLiteral("\r Share us on Facebook or Twitter and get 20 bonus coins!"), &screen);
    alert->addCancelButton(QStringLiteral("No Thanks"));
    alert->addButton(QStringLiteral("Share It"), [this] { share->showServiceChoice(); });
    AlertView::show(std::move(alert));
}
