#pragma once

#include <QString>

// Stands in for ad network B: the game sets its ids and its audience and
// turns off its return-to-app ad, and asks it for nothing else.
class AdNetworkB
{
public:
    struct Audience
    {
        int age = 0;
        int gender = 0; // 0: none given
    };

    void setApplicationId(const QString &id) { applicationIdentifier = id; }
    void setDeveloperId(const QString &id) { developerIdentifier = id; }
    void setAudience(const Audience &chosen) { audienceChosen = chosen; }
    void disableReturnAd();

    QString applicationId() const { return applicationIdentifier; }
    QString developerId() const { return developerIdentifier; }
    Audience audience() const { return audienceChosen; }
    bool showsReturnAd() const { return returnAd; }

private:
    QString applicationIdentifier;
    QString developerIdentifier;
    Audience audienceChosen;
    bool returnAd = true;
};
