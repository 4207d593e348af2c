#include "StoryTopBar.h"

#include "BalanceButton.h"
#include "BarButton.h"

#include <QLabel>

StoryTopBar::StoryTopBar(const Bundle &bundle, bool isPad, QWidget *parent)
    : QWidget(parent)
    , promptLine(new QLabel(this))
    , bar(new QWidget(this))
    , levelSelect(new BarButton(tr("Level Select"), QStringLiteral("levelSelectButton"), bar))
    , ask(new BarButton(tr("Ask Friends"), QStringLiteral("askButton"), bar))
    , solve(new BarButton(tr("Help"), QStringLiteral("solveButton"), bar))
    , balance(new BalanceButton(bundle, isPad, bar))
{
    promptLine->setObjectName(QStringLiteral("navigationPrompt"));
    promptLine->setAlignment(Qt::AlignCenter);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    balance->setObjectName(QStringLiteral("moneyLabel"));
}

void StoryTopBar::resizeEvent(QResizeEvent *event)
{
    promptLine->setGeometry(0, 0, width(), promptHeight);
    bar->setGeometry(0, promptHeight, width(), barHeight);
    const int third = width() / 3;
    levelSelect->setGeometry(0, 0, third, barHeight);
    ask->setGeometry(third, 0, third, barHeight);
    solve->setGeometry(third, 0, third, barHeight);
    balance->setGeometry(width() - third, 0, third, barHeight);
    QWidget::resizeEvent(event);
}
