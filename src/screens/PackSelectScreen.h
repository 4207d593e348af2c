#pragma once

#include "DeviceProfile.h"
#include "Screen.h"

#include <QList>

class BalanceButton;
class Bundle;
class CoinBalance;
class PackButton;
class ScrollView;
class SettingsStore;

// The pack selection: the five story packs as a column of picture buttons.
// An open pack starts the story screen on it, at the story reached when it
// is the pack already being played; a locked one offers itself for coins.
class PackSelectScreen : public Screen
{
    Q_OBJECT
public:
    PackSelectScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                     const DeviceProfile &device, QWidget *parent = nullptr);

    // A pack button's tag is this plus its pack number.
    static constexpr int packButtonTagBase = 221;
    static constexpr qint32 packPrice = 200;

    void updateMoney();
    // The pack buttons, one per pack, rebuilt from the store.
    void generateImagesinScrollView();
    // sender: the pack button tapped, told by its "tag".
    void imagePickedFromScrollView(const QObject *sender);
    void buyPackAlertView();
    void needMoreCoinsToBuyPackAlertView();

    ScrollView *packScrollView() const { return scrollView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buyPack(qint32 pack);
    bool isPackUnlocked(long pack) const;
    QString progressLine(long pack) const;
    QString readableName(int pack) const;

    SettingsStore &store;
    CoinBalance &coins;
    const Bundle &bundle;
    const DeviceProfile device;
    BalanceButton *moneyLabel = nullptr;
    ScrollView *scrollView = nullptr;
    QList<int> arrayOfScrollImages;
    QList<PackButton *> packButtons;
    int packButtonHeight = 0;
    int packButtonWidth = 0;
    int packButtonGap = 0;
    qint32 centerScrollImages = 0;
    qint32 imageChoiceVar = 0;
};
