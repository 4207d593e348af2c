// Launch: from starting the program to its first screen drawn, as a player
// waits for it. The game on a profile already played against an empty Qt
// Widgets program showing one window of the same size on the same platform,
// and against the same window showing one line of text and one picture
// (Qt's first text and first picture cost every program the same); and a
// first launch on a fresh profile against a later one.
#include "Figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Seconds from starting the program to the line it writes once its first
// window is drawn; the program is then ended. Negative when it never said so.
double secondsToFirstFrame(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray said;
    double seconds = -1;
    while (seconds < 0 && process.waitForReadyRead(20000)) {
        said += process.readAllStandardError();
        if (said.contains("On screen"))
            seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
}

double launchGame(const QString &profile)
{
    return secondsToFirstFrame(QStringLiteral(QUORRIN_EXECUTABLE), {QStringLiteral("--profile"), profile});
}

void laterLaunchAgainstWindow(benchmark::State &state, const QStringList &windowArguments)
{
    QTemporaryDir played;
    launchGame(played.path());
    SideBySide timing(state);
    for (auto _ : state) {
        const double game = launchGame(played.path());
        const double empty = secondsToFirstFrame(QStringLiteral(EMPTY_WINDOW), windowArguments);
        if (game < 0 || empty < 0) {
            state.SkipWithError("a program never showed its window");
            return;
        }
        timing.addFigure(game);
        timing.addAnchor(empty);
    }
}

void firstLaunchAgainstLaterLaunch(benchmark::State &state)
{
    QTemporaryDir played;
    launchGame(played.path());
    SideBySide timing(state);
    for (auto _ : state) {
        QTemporaryDir fresh;
        const double first = launchGame(fresh.path());
        const double later = launchGame(played.path());
        if (first < 0 || later < 0) {
            state.SkipWithError("the game never showed its window");
            return;
        }
        timing.addFigure(first);
        timing.addAnchor(later);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Both programs draw at the game's own scale, and with no display Qt
    // draws off screen.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1.5");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    addFigure("launch", {"launch to the title screen drawn", "an empty Qt Widgets window", 1.5},
              [](benchmark::State &state) { laterLaunchAgainstWindow(state, {}); })
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    addFigure("launch_drawn", {"launch to the title screen drawn", "the window with a line of text and a picture", 1.5},
              [](benchmark::State &state) { laterLaunchAgainstWindow(state, {QStringLiteral(ANCHOR_PICTURE)}); })
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    addFigure("first_launch", {"first launch, on a fresh profile", "a later launch", 1.2},
              firstLaunchAgainstLaterLaunch)
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    return runFigures(argc, argv);
}
