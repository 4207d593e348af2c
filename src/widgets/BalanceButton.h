#pragma once

#include "Button.h"

class SettingsStore;

// A balance button: the coin balance in the light sans face, a coin before
// it, placed by the device's inset rule.
class BalanceButton : public Button
{
    Q_OBJECT
public:
    explicit BalanceButton(QWidget *parent = nullptr);

    // Formats the button for the stored balance on this device.
    void showBalance(const SettingsStore &store, bool isPad);

private:
    bool hasCoin = false;
};
