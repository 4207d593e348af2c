#pragma once

#include "DeviceProfile.h"
#include "Screen.h"

class BalanceButton;
class Bundle;
class SettingsStore;
class QVBoxLayout;

// The pack list: every open pack as a picture button; tapping one plays it,
// at the story reached when it is the pack already being played.
class PackSelectScreen : public Screen
{
    Q_OBJECT
public:
    PackSelectScreen(SettingsStore &store, const Bundle &bundle, const DeviceProfile &device,
                     QWidget *parent = nullptr);

    void updateMoney();
    void imagePickedFromScrollView(int pack);

    // A pack button's tag is this plus its pack number.
    static constexpr int packButtonTagBase = 221;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void generateImagesinScrollView();
    bool isPackOpen(int pack) const;

    SettingsStore &store;
    const Bundle &bundle;
    const DeviceProfile device;
    BalanceButton *moneyLabel = nullptr;
    QVBoxLayout *packColumn = nullptr;
};
