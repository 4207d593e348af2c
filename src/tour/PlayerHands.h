#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// A player's hands on the game's window: they find what the window shows,
// wait for it with the event loop running, and tap, type and turn the wheel
// with real input events that reach the game through its window, as a
// player's do. The first thing they fail to do is kept as the problem.
class PlayerHands
{
public:
    static constexpr std::chrono::milliseconds defaultPatience{10000};

    explicit PlayerHands(QWidget &window, std::chrono::milliseconds patience = defaultPatience);

    // Runs the event loop until condition holds; false when patience runs
    // out first, with what was awaited as the problem.
    bool waitFor(const std::function<bool()> &condition, const QString &awaited);
    // Until nothing in the window moves: no cross-dissolve, slide, fade or
    // scroll is under way.
    bool settle();
    // The visible widget of that name, once there is one; null when none
    // comes.
    QWidget *find(const QString &objectName);

    // Presses and releases the left button at the centre of the visible
    // widget of that name, once it is enabled and nothing covers it.
    bool tap(const QString &objectName);
    bool tap(QWidget *target, const QString &description);
    // Each character as a key press and release, to whatever has the focus.
    bool type(const QString &text);
    // Turns the wheel over the middle of a widget by notches, downwards for
    // a positive count.
    void turnWheel(QWidget *over, int notches);

    QWidget &window() const { return gameWindow; }
    QString problem() const { return firstProblem; }

private:
    bool isTappable(QWidget *target) const;
    void fail(const QString &problem);

    QWidget &gameWindow;
    std::chrono::milliseconds patience;
    QString firstProblem;
};
