// Memory over a long session: story, Level Select, the pack again, two
// hundred times. Screens are presented and never dismissed, so what the
// player can no longer see must not pile up. Reports resident memory after
// the first story and after the round trips, and the screens still alive.

#include "Bundle.h"
#include "Figures.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "Profile.h"
#include "Scenes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Runs the event loop until the window shows the named control, as the
// player would wait for it.
QPushButton *waitForButton(Game &game, const QString &name)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Screen *top = game.window().topScreen();
        if (auto *button = top ? top->findChild<QPushButton *>(name) : nullptr; button && button->isVisible())
            return button;
    }
    return nullptr;
}

bool waitForStory(Game &game)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Screen *top = game.window().topScreen();
        if (top && top->objectName() == Scenes::story && !top->findChildren<QLineEdit *>().isEmpty())
            return true;
    }
    return false;
}

bool openPackOne(Game &game)
{
    QPushButton *pack = waitForButton(game, QStringLiteral("pack1"));
    if (!pack)
        return false;
    pack->click();
    return waitForStory(game);
}

} // namespace

static void roundTrips(benchmark::State &state)
{
    SideBySide timing(state);
    for (auto _ : state) {
        QTemporaryDir profile;
        Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        game.rating().configuration().lookupHost = QStringLiteral("127.0.0.1:1");
        game.start();
        game.window().topScreen()->presentScene(Scenes::levelSelect, Screen::TransitionStyle::CrossDissolve,
                                                false);
        if (!openPackOne(game)) {
            state.SkipWithError("the first story never opened");
            return;
        }
        const double afterFirstStory = residentMegabytes();
        for (int trip = 0; trip < state.range(0); ++trip) {
            QPushButton *levelSelect = waitForButton(game, QStringLiteral("levelSelectButton"));
            if (!levelSelect) {
                state.SkipWithError("Level Select never showed");
                return;
            }
            levelSelect->click();
            if (!openPackOne(game)) {
                state.SkipWithError("the story never opened again");
                return;
            }
            // What the game's running event loop does between trips: screens
            // let go of are deleted once the code that let them go returns.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        timing.addFigure(residentMegabytes());
        timing.addAnchor(afterFirstStory);
        state.counters["live_screens"] = double(game.window().findChildren<Screen *>().size());
    }
}
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    addFigure("memory", {"resident memory after 200 story and Level Select round trips", "after the first story", 1.1,
                         FigureGoal::Unit::Megabytes},
              roundTrips)
        ->Arg(200)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return runFigures(argc, argv);
}
