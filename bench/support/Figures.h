#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A figure measured side by side with its anchor, and the goal it is held
// to: the figure is within `ratio` times the anchor (and, when given, under
// an absolute limit).
struct FigureGoal
{
    std::string label;
    std::string anchorLabel;
    double ratio = 1.0;
    enum class Unit { Time, Megabytes } unit = Unit::Time;
    std::optional<double> limit; // in seconds or megabytes
};

// Collects the figure and anchor samples of one benchmark. Each iteration
// times the figure and the anchor in turn, so a drift in the machine's speed
// touches both alike; the medians are what is reported.
class SideBySide
{
public:
    explicit SideBySide(benchmark::State &state) : state(state) {}
    ~SideBySide();
    SideBySide(const SideBySide &) = delete;
    SideBySide &operator=(const SideBySide &) = delete;

    // Times work, run `repeat` times; the sample is the time of one run.
    template<class Work>
    void figure(Work &&work, int repeat = 1) { figures.push_back(timed(work, repeat)); }
    template<class Work>
    void anchor(Work &&work, int repeat = 1) { anchors.push_back(timed(work, repeat)); }
    // For figures that are not times (memory).
    void addFigure(double value) { figures.push_back(value); }
    void addAnchor(double value) { anchors.push_back(value); }

private:
    template<class Work>
    static double timed(Work &work, int repeat)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (int i = 0; i < repeat; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count() / repeat;
    }

    benchmark::State &state;
    std::vector<double> figures;
    std::vector<double> anchors;
};

// Registers a benchmark whose body measures with a SideBySide, held to goal.
benchmark::internal::Benchmark *addFigure(const std::string &name, FigureGoal goal,
                                          std::function<void(benchmark::State &)> body);

// Runs the benchmarks chosen on the command line, then prints one line per
// figure: "name: value | anchor: value | ratio | goal: ... | MET" (or MISS).
// Returns 0 when every goal is met.
int runFigures(int argc, char **argv);
