#pragma once

#include "BarMetrics.h"

#include <QWidget>

class BalanceButton;
class BarButton;
class Bundle;
class QLabel;

// The top of the story screen: a line for the leaderboard's prompt, then a
// bar with Level Select, Ask Friends or Help in the middle (one at a time),
// and the balance.
class StoryTopBar : public QWidget
{
    Q_OBJECT
public:
    // As high as the device's prompt line and bar.
    StoryTopBar(const Bundle &bundle, const DeviceProfile &device, QWidget *parent);

    QLabel *prompt() const { return promptLine; }
    BarButton *levelSelectButton() const { return levelSelect; }
    BarButton *askButton() const { return ask; }
    BarButton *solveButton() const { return solve; }
    BalanceButton *balanceButton() const { return balance; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const BarMetrics bars;
    QLabel *promptLine;
    QWidget *bar;
    BarButton *levelSelect;
    BarButton *ask;
    BarButton *solve;
    BalanceButton *balance;
};
