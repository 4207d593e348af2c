#include "MenuTopBar.h"

#include "BalanceButton.h"
#include "BarButton.h"

#include <QLabel>

namespace {
// The left control's text starts a little in from the edge, as the
// balance's coin does at the other end.
constexpr int leftInset = 12;
// The title may reach a little into its neighbours' thirds, whose texts
// leave room, so that it is not cut on the narrow phone.
constexpr int titleOverlap = 16;
} // namespace

MenuTopBar::MenuTopBar(const Bundle &bundle, const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , bars(device)
    , promptLine(new QLabel(this))
    , bar(new QWidget(this))
    , screenTitle(new QLabel(bar))
    , balance(new BalanceButton(bundle, device.isPad(), bar))
{
    promptLine->setObjectName(QStringLiteral("navigationPrompt"));
    promptLine->setAlignment(Qt::AlignCenter);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    screenTitle->setObjectName(QStringLiteral("screenTitle"));
    screenTitle->setAlignment(Qt::AlignCenter);
    balance->setObjectName(QStringLiteral("moneyLabel"));
    setStyleSheet(QStringLiteral("#topBar { background: #efe7d6; border-bottom: 1px solid #d8ccb4; }"
                                 "#navigationPrompt { color: #7a7264; font-size: %1px; }"
                                 "#screenTitle { color: #2b2b2b; font-size: %2px; font-weight: bold; }")
                      .arg(bars.promptTextSize)
                      .arg(bars.titleTextSize));
    setFixedHeight(bars.topHeight());
}

BarButton *MenuTopBar::setLeftButton(const QString &title, const QString &name)
{
    delete left;
    left = new BarButton(title, name, bars, bar);
    left->setContentHorizontalAlignment(Qt::AlignLeft);
    left->setTitleEdgeInsets(QMargins(leftInset, 0, 0, 0));
    left->setGeometry(0, 0, width() / 3, bars.barHeight);
    left->show();
    return left;
}

void MenuTopBar::resizeEvent(QResizeEvent *event)
{
    const int third = width() / 3;
    promptLine->setGeometry(0, 0, width(), bars.promptHeight);
    bar->setGeometry(0, bars.promptHeight, width(), bars.barHeight);
    if (left)
        left->setGeometry(0, 0, third, bars.barHeight);
    screenTitle->setGeometry(third - titleOverlap, 0, third + 2 * titleOverlap, bars.barHeight);
    balance->setGeometry(width() - third, 0, third, bars.barHeight);
    QWidget::resizeEvent(event);
}
