#pragma once

#include "Button.h"

#include <QList>

class Bundle;

// A balance button: the coin balance in the light sans face, a coin before
// it, placed by the device's inset rule.
class BalanceButton : public Button
{
    Q_OBJECT
public:
    BalanceButton(const Bundle &bundle, bool isPad, QWidget *parent = nullptr);

    // One refresh of a screen's balance buttons: the layout is chosen (and,
    // on the tablet, logged) once for them all.
    static void refresh(const QList<BalanceButton *> &buttons, qint32 balance, bool isPad);
};
