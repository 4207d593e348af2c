#include "BalanceButton.h"

#include "CoinBalance.h"
#include "GameFonts.h"
#include "ImageResource.h"
#include "WidgetsLog.h"

BalanceButton::BalanceButton(const Bundle &bundle, bool isPad, QWidget *parent)
    : Button(parent)
{
    setObjectName(QStringLiteral("balanceButton"));
    setTitleColor(QColor(QStringLiteral("#8a6a12")));
    setTitleIcon(ImageResource::named(bundle, QStringLiteral("coin"), isPad));
    setContentHorizontalAlignment(Qt::AlignLeft);
    // It shows the balance and does nothing: Tab passes it by, while a
    // screen reader still reads it.
    setFocusPolicy(Qt::NoFocus);
}

void BalanceButton::refresh(const QList<BalanceButton *> &buttons, qint32 balance, bool isPad)
{
    const CoinBalance::ButtonStyle style = CoinBalance::buttonStyle(isPad, balance);
    if (isPad)
        qCDebug(lcWidgets, "MULA %i", style.leftInset);
    const QFont font = GameFonts::balanceFont(style.fontSize);
    for (BalanceButton *button : buttons) {
        // The size changes with the number of digits alone: setting the same
        // font again would have the button work its font out anew.
        if (!button->testAttribute(Qt::WA_SetFont) || button->font() != font)
            button->setFont(font);
        button->setText(CoinBalance::buttonTitle(balance));
        button->setAccessibleName(balance == 1 ? tr("1 coin") : tr("%1 coins").arg(balance));
        button->setTitleEdgeInsets(QMargins(style.leftInset, 0, 0, 0));
        button->setContentHorizontalAlignment(Qt::AlignLeft);
    }
}
