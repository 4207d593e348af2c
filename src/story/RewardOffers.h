#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CoinBalance;
class RewardedShare;
class RewardedVideoNetwork;
class Screen;
class ShareContent;
class Zolvane;

// The coins the story screen offers beside its answers: a video to watch
// from the solve view, and a share once the player has moved on through
// enough stories.
class RewardOffers : public QObject
{
    Q_OBJECT
public:
    // The rating prompt's event count at which a Next press offers the share.
    static constexpr unsigned shareOfferEventCount = 5;
    static inline const QString videoLocation = QStringLiteral("Default");

    RewardOffers(Screen &screen, CoinBalance &coins, Zolvane &rating, RewardedVideoNetwork &videos,
                 const ShareContent &shareContent);
    ~RewardOffers() override;

    // Asks the network to have a video ready by the time it is wanted.
    void cacheVideo();
    // Plays a video for coins when the network has one ready.
    void playVideo();
    // Counts the press of Next as a significant event, and offers the share
    // when the count comes to shareOfferEventCount.
    void nextPressed();

private:
    Screen &screen;
    Zolvane &rating;
    RewardedVideoNetwork &videos;
    std::unique_ptr<RewardedShare> share;
};
