#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What ad network A tells the game. The game shows none of its ads, so it
// accepts every callback and does nothing with any of them.
class AdNetworkADelegate
{
public:
    virtual ~AdNetworkADelegate() = default;
    virtual void adNetworkDidStart() = 0;
    virtual void adNetworkDidFailToStart(const QString &error) = 0;
    virtual void adDidFail(const QString &error) = 0;
    virtual void userDidCloseAd() = 0;
    virtual void userDidClickAd() = 0;
    virtual void installWasReported() = 0;
    virtual void installReportDidFail(const QString &error) = 0;
};

// Stands in for ad network A: started once with the game's application id,
// it says it has started, and is never asked for an ad.
class AdNetworkA
{
public:
    // delegate must also be a QObject; it is held weakly.
    void start(const QString &applicationId, AdNetworkADelegate *delegate);

    bool isStarted() const { return !startedWith.isEmpty(); }
    QString applicationId() const { return startedWith; }

private:
    QString startedWith;
};
