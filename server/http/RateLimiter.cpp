#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Full buckets are forgotten every so many requests: a key that comes back
// starts full anyway, and the table stays the size of the recent keys.
constexpr int admitsPerSweep = 4096;

} // namespace

RateLimiter::RateLimiter(int perMinute)
    : perMinute(perMinute)
{
}

double RateLimiter::refilled(const Bucket &bucket, Clock::time_point now) const
{
    const std::chrono::duration<double, std::ratio<60>> elapsed = now - bucket.at;
    return std::min(perMinute, bucket.requests + elapsed.count() * perMinute);
}

bool RateLimiter::admit(const QByteArray &key)
{
    if (perMinute <= 0)
        return true;
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(mutex);
    if (++admitsSinceSweep >= admitsPerSweep)
        forgetFullBuckets(now);
    const auto found = buckets.constFind(key);
    Bucket bucket{found == buckets.cend() ? perMinute : refilled(*found, now), now};
    const bool admitted = bucket.requests >= 1.0;
    if (admitted)
        bucket.requests -= 1.0;
    buckets.insert(key, bucket);
    return admitted;
}

std::chrono::seconds RateLimiter::waitFor(const QByteArray &key) const
{
    const std::lock_guard lock(mutex);
    const auto found = buckets.constFind(key);
    if (perMinute <= 0 || found == buckets.cend())
        return std::chrono::seconds(0);
    const double missing = 1.0 - refilled(*found, Clock::now());
    return std::chrono::seconds(missing <= 0.0 ? 0 : qint64(std::ceil(missing * 60.0 / perMinute)));
}

void RateLimiter::forgetFullBuckets(Clock::time_point now)
{
    admitsSinceSweep = 0;
    buckets.removeIf([&](const auto &entry) { return refilled(entry.value(), now) >= perMinute; });
}
