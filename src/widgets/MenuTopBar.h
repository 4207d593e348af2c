#pragma once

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
    static constexpr int promptHeight = 18;
    static constexpr int barHeight = 44;
    static constexpr int totalHeight = promptHeight + barHeight;

    MenuTopBar(const Bundle &bundle, bool isPad, QWidget *parent);

    QLabel *prompt() const { return promptLine; }
    QLabel *title() const { return screenTitle; }
    BalanceButton *balanceButton() const { return balance; }
    // The control at the bar's left edge: the way back, or on the first
    // screen the way on.
    BarButton *setLeftButton(const QString &title, const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *promptLine;
    QWidget *bar;
    QLabel *screenTitle;
    BalanceButton *balance;
    BarButton *left = nullptr;
};
