#include "PlayerHands.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int tickMilliseconds = 10;

// Whatever is meant to be looked at, not a widget the screens keep hidden.
QWidget *visibleNamed(const QWidget &window, const QString &objectName)
{
    for (QWidget *candidate : window.findChildren<QWidget *>(objectName)) {
        if (candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

} // namespace

PlayerHands::PlayerHands(QWidget &window, std::chrono::milliseconds patience)
    : gameWindow(window)
    , patience(patience)
{
}

void PlayerHands::fail(const QString &problem)
{
    if (firstProblem.isEmpty())
        firstProblem = problem;
}

bool PlayerHands::waitFor(const std::function<bool()> &condition, const QString &awaited)
{
    const QDeadlineTimer deadline(patience);
    while (!condition()) {
        if (deadline.hasExpired()) {
            fail(QStringLiteral("waited %1 seconds for %2, in vain").arg(patience.count() / 1000).arg(awaited));
            return false;
        }
        // A real event loop for a moment, so the game's timers, animations
        // and deferred deletions run as they do in play.
        QEventLoop tick;
        QTimer::singleShot(tickMilliseconds, &tick, &QEventLoop::quit);
        tick.exec();
    }
    return true;
}

bool PlayerHands::settle()
{
    return waitFor(
        [this] {
            const QList<QAbstractAnimation *> animations = gameWindow.findChildren<QAbstractAnimation *>();
            return std::none_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
                return animation->state() == QAbstractAnimation::Running;
            });
        },
        QStringLiteral("the window to stop moving"));
}

QWidget *PlayerHands::find(const QString &objectName)
{
    QWidget *found = nullptr;
    waitFor([&] { return (found = visibleNamed(gameWindow, objectName)) != nullptr; },
            QStringLiteral("%1 to show").arg(objectName));
    return found;
}

// What the player sees at the widget's centre is the widget itself (or a
// part of it): no other screen, overlay or transition is over it.
bool PlayerHands::isTappable(QWidget *target) const
{
    if (!target->isVisible() || !target->isEnabled())
        return false;
    QWidget *under = gameWindow.childAt(target->mapTo(&gameWindow, target->rect().center()));
    return under && (under == target || target->isAncestorOf(under));
}

bool PlayerHands::tap(const QString &objectName)
{
    QWidget *target = nullptr;
    if (!waitFor(
            [&] {
                target = visibleNamed(gameWindow, objectName);
                return target && isTappable(target);
            },
            QStringLiteral("%1 to be there to tap").arg(objectName)))
        return false;
    return tap(target, objectName);
}

bool PlayerHands::tap(QWidget *target, const QString &description)
{
    if (!target) {
        fail(QStringLiteral("there is no %1 to tap").arg(description));
        return false;
    }
    const QPointer<QWidget> guard(target);
    if (!waitFor([&] { return guard && isTappable(guard); }, QStringLiteral("%1 to be there to tap").arg(description)))
        return false;
    // Through the window, as the desktop delivers a click: Qt finds the
    // widget under the pointer, gives it the focus and sends it the press.
    const QPointF spot = target->mapTo(&gameWindow, QPointF(target->rect().center()));
    const QPointF global = gameWindow.mapToGlobal(spot);
    QWindow *handle = gameWindow.windowHandle();
    QMouseEvent move(QEvent::MouseMove, spot, spot, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QMouseEvent press(QEvent::MouseButtonPress, spot, spot, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, spot, spot, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
    return true;
}

bool PlayerHands::type(const QString &text)
{
    if (!QApplication::focusWidget()) {
        fail(QStringLiteral("nothing had the keyboard's focus to type \"%1\" into").arg(text));
        return false;
    }
    QWindow *handle = gameWindow.windowHandle();
    for (const QChar character : text) {
        // Qt numbers the keys of printable characters after their capitals.
        const auto key = Qt::Key(character.toUpper().unicode());
        const Qt::KeyboardModifiers modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(character));
        QCoreApplication::sendEvent(handle, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(character));
        QCoreApplication::sendEvent(handle, &release);
    }
    return true;
}

void PlayerHands::turnWheel(QWidget *over, int notches)
{
    const QPointF spot = over->mapTo(&gameWindow, QPointF(over->rect().center()));
    const QPointF global = gameWindow.mapToGlobal(spot);
    QWidget *under = gameWindow.childAt(spot.toPoint());
    // The desktop's wheel goes to the widget under the pointer and on up to
    // its parents until one of them scrolls.
    for (QWidget *receiver = under ? under : &gameWindow; receiver;
         receiver = receiver->isWindow() ? nullptr : receiver->parentWidget()) {
        QWheelEvent wheel(receiver->mapFrom(&gameWindow, spot), global, QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if (QCoreApplication::sendEvent(receiver, &wheel) && wheel.isAccepted())
            return;
    }
}
