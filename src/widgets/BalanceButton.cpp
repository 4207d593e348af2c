#include "BalanceButton.h"

#include "Bundle.h"
#include "CoinBalance.h"
#include "GameFonts.h"
#include "ImageResource.h"

BalanceButton::BalanceButton(QWidget *parent)
    : Button(parent)
{
    setObjectName(QStringLiteral("balanceButton"));
    setTitleColor(QColor(QStringLiteral("#8a6a12")));
}

void BalanceButton::showBalance(const SettingsStore &store, bool isPad)
{
    const CoinBalance::ButtonStyle style = CoinBalance::buttonStyle(isPad, CoinBalance::balance(store));
    setFont(GameFonts::balanceFont(style.fontSize));
    if (!hasCoin) {
        setTitleIcon(ImageResource::named(Bundle::main(), QStringLiteral("coin"), isPad, devicePixelRatioF()));
        hasCoin = true;
    }
    setText(CoinBalance::buttonTitle(CoinBalance::balance(store)));
    setTitleEdgeInsets(QMargins(style.leftInset, 0, 0, 0));
    setContentHorizontalAlignment(Qt::AlignLeft);
}
