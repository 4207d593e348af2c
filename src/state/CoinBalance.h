#pragma once

#include <QObject>
#include <QString>

#include <functional>

class SettingsStore;

// The player's coin balance: where it lives, the one way every change is
// made, and the one signal every balance on show follows. The game owns one.
class CoinBalance : public QObject
{
    Q_OBJECT
public:
    // Posted by the rating prompt, the goals and the rewarded videos after
    // they change the balance, for whoever listens; screens follow changed().
    static inline const QString updateNotification = QStringLiteral("NotificationForUpdateMoney");
    static constexpr qint32 firstRunBalance = 80;

    explicit CoinBalance(SettingsStore &store, QObject *parent = nullptr);

    qint32 balance() const;
    // Adds amount (negative to spend) and makes it durable in one commit with
    // whatever alongside writes to the store meanwhile. A sum beyond the
    // 32-bit range stops at its limit, and the log says so. With onceFor, a
    // key that alongside sets true, the change is dropped if another game on
    // the profile has set that key first. Returns the new balance, once
    // changed() has been emitted.
    qint32 change(qint32 amount, const std::function<void()> &alongside = {}, const QString &onceFor = {});
    // The balance a first run starts with, written before any screen exists.
    static void writeFirstRunBalance(SettingsStore &store);

    // How a balance button is laid out for a balance on a device.
    struct ButtonStyle
    {
        int fontSize = 0;   // points
        int leftInset = 0;  // points from the button's left edge to the number
        bool operator==(const ButtonStyle &) const = default;
    };
    static ButtonStyle buttonStyle(bool isPad, qint32 balance);
    // The number followed by three spaces, with its sign when negative.
    static QString buttonTitle(qint32 balance);
    // Decimal digits of the balance, its sign not counted.
    static int digitCount(qint32 balance);

Q_SIGNALS:
    void changed(qint32 balance);

private:
    SettingsStore &store;
};
