#pragma once

#include "SerialQueue.h"
#include "ZolvaneError.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The game's record in the store's lookup service, fetched on a queue of
// its own, one lookup at a time. What it learns comes back to the main
// thread through hand-backs, each of which the lookup waits for. Destroying
// this aborts the request and drops what has not been handed back, without
// waiting for the network.
class StoreLookup : public QObject
{
    Q_OBJECT
public:
    // What a lookup needs to know, taken on the main thread as it starts.
    struct Request
    {
        QUrl url; // empty when the settings name no usable host
        QString applicationBundleID;
        QString applicationVersion;
        quint64 appStoreID = 0;          // known (learnt or remembered) as the lookup starts
        bool appStoreIDLearntInThisRun = false;
        bool onlyPromptIfLatestVersion = false;
        bool previewMode = false;
        bool verboseLogging = true;
    };
    // Run on the main thread, in this order, each at most once per lookup.
    struct HandBacks
    {
        std::function<void(quint64)> setAppStoreIDOnMainThread;
        std::function<void(const ZolvaneError &)> connectionError;
        std::function<void()> connectionSucceeded;
    };

    static constexpr std::chrono::seconds timeout{60};
    static constexpr qint64 maxBodySize = 1024 * 1024;

    explicit StoreLookup(HandBacks handBacks, QObject *parent = nullptr);
    ~StoreLookup() override;

    // Starts a lookup and returns at once; does nothing while one runs.
    void start(const Request &request);
    bool isRunning() const { return running; }
    // The lookup is waiting for a hand-back to run on the main thread.
    bool isWaitingForMainThread() const;

    // What the body of the store's answer means for request: an error, or
    // none. A trackId it teaches (when appStoreID is still 0) is offered to
    // learnAppStoreID, whose false ends the reading there; appStoreID holds
    // the id known afterwards. Kept apart from the network so that hostile
    // bodies can be tried on it directly.
    static std::optional<ZolvaneError> readRecord(const QByteArray &body, const Request &request, quint64 &appStoreID,
                                                  const std::function<bool(quint64)> &learnAppStoreID);

private:
    void run(const Request &request);
    bool handBack(std::function<void()> call);

    HandBacks handBacks;
    std::atomic_bool running = false;
    // Last, so that it goes first: its work uses everything above.
    SerialQueue queue;
};
