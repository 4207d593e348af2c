/*
 * Times a figure against an anchor and turns the pair into a MET or MISS verdict and an exit
 * status. addFigure files a goal under the benchmark's name, the benchmark body leaves two medians
 * in the run's counters through SideBySide, and the reporter joins medians and goal again by that
 * name. Goals must therefore be registered before runFigures.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Takes a copy because nth_element reorders it. An even count gives the upper middle sample: of 4,
// the third smallest.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

std::map<std::string, FigureGoal> &goals()
{
    static std::map<std::string, FigureGoal> registered;
    return registered;
}

// Values other than megabytes are in seconds, so 0.0025 reads "2.50 ms".
std::string shown(double value, FigureGoal::Unit unit)
{
    char text[64];
    if (unit == FigureGoal::Unit::Megabytes)
        std::snprintf(text, sizeof text, "%.1f MB", value);
    else if (value >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", value * 1e3);
    else if (value >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f µs", value * 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f ns", value * 1e9);
    return text;
}

// Prints Google Benchmark's own table as usual and keeps each figure's
// medians for the summary.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    // Without colours: the summary follows the table, and may go to a file.
    FigureReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto figure = run.counters.find("figure");
            const auto anchor = run.counters.find("anchor");
            // Checked first, so a failed run is a MISS whatever its counters hold; a run without
            // both counters adds no line.
            if (run.error_occurred) {
                lines.push_back(run.benchmark_name() + ": failed (" + run.error_message + ") | MISS");
                met = false;
            } else if (figure != run.counters.end() && anchor != run.counters.end()) {
                lines.push_back(line(run.benchmark_name(), figure->second.value, anchor->second.value));
            }
        }
    }

    bool printSummary() const
    {
        std::fflush(stdout);
        for (const std::string &text : lines)
            std::printf("%s\n", text.c_str());
        return met;
    }

private:
    std::string line(const std::string &name, double figure, double anchor)
    {
        // Run names carry arguments after a slash: "memory/200" finds the goal "memory". An
        // unregistered name makes at() throw.
        const FigureGoal &goal = goals().at(name.substr(0, name.find('/')));
        const double ratio = anchor > 0 ? figure / anchor : 0;
        // A zero anchor shows a ratio of 0 but still misses.
        const bool withinRatio = anchor > 0 && ratio <= goal.ratio;
        // Both tests must pass: with ratio 3.0 and limit 0.016, 0.020 s against 0.010 s is 2.00x
        // yet a MISS.
        const bool underLimit = !goal.limit || figure <= *goal.limit;
        met = met && withinRatio && underLimit;
        char ratios[128];
        std::snprintf(ratios, sizeof ratios, "%.2fx | goal: within %.2fx", ratio, goal.ratio);
        std::string text = goal.label + ": " + shown(figure, goal.unit) + " | " + goal.anchorLabel + ": "
            + shown(anchor, goal.unit) + " | " + ratios;
        if (goal.limit)
            text += " and under " + shown(*goal.limit, goal.unit);
        return text + (withinRatio && underLimit ? " | MET" : " | MISS");
    }

    std::vector<std::string> lines;
    // Stays true when no figure runs, so the exit status is then 0.
    bool met = true;
};

} // namespace

// Publishes on leaving scope, early returns included; without samples both medians are 0.
SideBySide::~SideBySide()
{
    state.counters["figure"] = median(figures);
    state.counters["anchor"] = median(anchors);
}

// The name must hold no slash, since the goal is looked up by the part before the first one.
benchmark::internal::Benchmark *addFigure(const std::string &name, FigureGoal goal,
                                          std::function<void(benchmark::State &)> body)
{
    goals().insert_or_assign(name, std::move(goal));
    return benchmark::RegisterBenchmark(name.c_str(), std::move(body));
}

int runFigures(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printSummary() ? 0 : 1;
}
