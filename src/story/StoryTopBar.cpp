#include "StoryTopBar.h"

#include "BalanceButton.h"
#include "BarButton.h"

#include <QLabel>

StoryTopBar::StoryTopBar(const Bundle &bundle, const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , bars(device)
    , promptLine(new QLabel(this))
    , bar(new QWidget(this))
    , levelSelect(new BarButton(tr("Level Select"), QStringLiteral("levelSelectButton"), bars, bar))
    , ask(new BarButton(tr("Ask Friends"), QStringLiteral("askButton"), bars, bar))
    , solve(new BarButton(tr("Help"), QStringLiteral("solveButton"), bars, bar))
    , balance(new BalanceButton(bundle, device.isPad(), bar))
{
    promptLine->setObjectName(QStringLiteral("navigationPrompt"));
    promptLine->setAlignment(Qt::AlignCenter);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    balance->setObjectName(QStringLiteral("moneyLabel"));
    setStyleSheet(QStringLiteral("#topBar { background: #efe7d6; border-bottom: 1px solid #d8ccb4; }"
                                 "#navigationPrompt { color: #7a7264; font-size: %1px; }")
                      .arg(bars.promptTextSize));
    setFixedHeight(bars.topHeight());
}

void StoryTopBar::resizeEvent(QResizeEvent *event)
{
    promptLine->setGeometry(0, 0, width(), bars.promptHeight);
    bar->setGeometry(0, bars.promptHeight, width(), bars.barHeight);
    const int third = width() / 3;
    levelSelect->setGeometry(0, 0, third, bars.barHeight);
    ask->setGeometry(third, 0, third, bars.barHeight);
    solve->setGeometry(third, 0, third, bars.barHeight);
    balance->setGeometry(width() - third, 0, third, bars.barHeight);
    QWidget::resizeEvent(event);
}
