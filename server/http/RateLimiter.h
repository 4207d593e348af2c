#pragma once

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <mutex>

// How many requests one key (an address, a player) may make: a bucket of
// perMinute requests per key, refilled evenly over each minute, so a burst
// of perMinute is allowed and then one request every 60/perMinute seconds.
// The buckets live in this process only: servers sharing a database each
// allow the full rate. Within the process they are one table behind a
// mutex, so that the server's worker threads draw on the same buckets.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    // 0 allows everything.
    explicit RateLimiter(int perMinute);

    // Takes one request from the key's bucket; false when it is empty.
    bool admit(const QByteArray &key);
    // How long until the key's next request is allowed, rounded up.
    std::chrono::seconds waitFor(const QByteArray &key) const;

private:
    struct Bucket
    {
        double requests = 0.0;
        Clock::time_point at;
    };

    double refilled(const Bucket &bucket, Clock::time_point now) const;
    void forgetFullBuckets(Clock::time_point now);

    double perMinute;
    mutable std::mutex mutex;
    QHash<QByteArray, Bucket> buckets;
    int admitsSinceSweep = 0;
};
