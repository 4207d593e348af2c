#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The latencies of a run's requests, in seconds, and their percentiles.
class Latencies
{
public:
    void add(double seconds) { samples.push_back(seconds); }
    void add(const Latencies &more) { samples.insert(samples.end(), more.samples.begin(), more.samples.end()); }
    std::size_t count() const { return samples.size(); }

    // The smallest latency that p percent of the requests were within.
    double percentile(double p) const
    {
        if (samples.empty())
            return 0;
        std::vector<double> sorted = samples;
        const auto rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size()))) - (p > 0 ? 1 : 0);
        const auto at = sorted.begin() + std::ptrdiff_t(std::min(rank, sorted.size() - 1));
        std::nth_element(sorted.begin(), at, sorted.end());
        return *at;
    }

private:
    std::vector<double> samples;
};
