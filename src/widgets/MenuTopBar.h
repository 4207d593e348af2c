#pragma once

#include "BarMetrics.h"

#include <QWidget>

class BalanceButton;
class BarButton;
class Bundle;
class QLabel;

// The top of a menu screen: a quiet prompt line over a bar with one control
// at its left, the screen's name in the middle and the balance at its right.
class MenuTopBar : public QWidget
{
    Q_OBJECT
public:
    // As high as the device's prompt line and bar.
    MenuTopBar(const Bundle &bundle, const DeviceProfile &device, QWidget *parent);

    QLabel *prompt() const { return promptLine; }
    QLabel *title() const { return screenTitle; }
    BalanceButton *balanceButton() const { return balance; }
    // The control at the bar's left edge: the way back, or on the first
    // screen the way on.
    BarButton *setLeftButton(const QString &title, const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const BarMetrics bars;
    QLabel *promptLine;
    QWidget *bar;
    QLabel *screenTitle;
    BalanceButton *balance;
    BarButton *left = nullptr;
};
