#pragma once

#include <QString>

class SettingsStore;

// The coin balance: where it lives, the one way every change is made, and
// how a balance button shows it.
class CoinBalance
{
public:
    // Posted after a balance change that no screen made itself.
    static inline const QString updateNotification = QStringLiteral("NotificationForUpdateMoney");

    static qint32 balance(const SettingsStore &store);
    // Adds amount (negative to spend) and makes it durable. Returns the new
    // balance.
    static qint32 change(SettingsStore &store, qint32 amount);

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
};
