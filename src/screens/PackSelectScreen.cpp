#include "PackSelectScreen.h"

#include "AlertView.h"
#include "BalanceButton.h"
#include "BarButton.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "ImageResource.h"
#include "MenuTopBar.h"
#include "PackButton.h"
#include "PackProgress.h"
#include "Scenes.h"
#include "ScrollView.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"

#include <QLabel>

namespace {
// Room between the bar and the first pack, so the column does not touch it.
constexpr int columnTopMargin = 16;

const QString buyPackTitle = QStringLiteral("Buy Pack");
const QString closeTitle = QStringLiteral("Close");
// The names the packs' pictures show, pack 1 first.
const QStringList packNames = {QStringLiteral("Small Wonders"), QStringLiteral("Tall Tales"),
                               QStringLiteral("Clues & Capers"), QStringLiteral("Far Horizons"),
                               QStringLiteral("Wild Places")};
} // namespace

PackSelectScreen::PackSelectScreen(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                                   const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , coins(coins)
    , bundle(bundle)
    , device(device)
{
    setObjectName(QStringLiteral("packSelectScreen"));
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    setStyleSheet(QStringLiteral("#packSelectScreen { background: #f6f1e6; }"));

    auto *topBar = new MenuTopBar(bundle, device, this);
    topBar->setGeometry(0, 0, screen.width(), topBar->height());
    topBar->prompt()->setText(tr("Choose a story pack"));
    topBar->title()->setText(tr("Story Packs"));
    moneyLabel = topBar->balanceButton();
    connect(topBar->setLeftButton(tr("\u2039 Title"), QStringLiteral("backButton")), &QPushButton::clicked, this,
            [this] { dismissToRootViewController(true); });

    scrollView = new ScrollView(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    const int columnTop = topBar->height() + device.fromPhone(columnTopMargin);
    scrollView->setGeometry(0, columnTop, screen.width(), screen.height() - columnTop);
}

void PackSelectScreen::viewDidLoad()
{
    connect(&coins, &CoinBalance::changed, this, &PackSelectScreen::updateMoney);
    updateMoney();

    const int screenWidth = device.screenSize().width();
    packButtonHeight = device.isPad() ? 120 : 60;
    packButtonWidth = device.isPad() ? 560 : 280;
    packButtonGap = 5;
    arrayOfScrollImages = {1, 2, 3, 4, 5};
    // The content is as wide as the view: unlike the phone's, our scroll
    // view clips what lies outside its content, and the column must show.
    scrollView->setContentSize(QSize(screenWidth, int(arrayOfScrollImages.size()) * (packButtonHeight + packButtonGap)));
    centerScrollImages = qint32((screenWidth - packButtonWidth) * 0.5);
    generateImagesinScrollView();
}

void PackSelectScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
}

void PackSelectScreen::updateMoney()
{
    BalanceButton::refresh({moneyLabel}, coins.balance(), device.isPad());
}

bool PackSelectScreen::isPackUnlocked(long pack) const
{
    return store.boolForKey(SettingsKeys::packUnlocked(pack));
}

QString PackSelectScreen::progressLine(long pack) const
{
    const std::optional<StoryPack> stories = StoryPack::load(pack, bundle);
    if (!stories || stories->isEmpty())
        return {};
    const PackProgress progress(pack, *stories, store);
    return tr("%1 of %2 stories").arg(progress.completedStoryCount()).arg(progress.storyCount());
}

// What a screen reader says of a pack's button, which shows only pictures:
// the name its picture shows, then the lock, which wins over the completion
// mark as on the picture, or how far the player has come.
QString PackSelectScreen::readableName(int pack) const
{
    const QString name = packNames.value(pack - 1, tr("Pack %1").arg(pack));
    if (!isPackUnlocked(pack))
        return tr("%1, locked, %2 coins").arg(name).arg(packPrice);
    const QString state = store.boolForKey(SettingsKeys::packIsComplete(pack)) ? tr("complete") : tr("open");
    const QString progress = progressLine(pack);
    return progress.isEmpty() ? tr("%1, %2").arg(name, state) : tr("%1, %2, %3").arg(name, state, progress);
}

// Runs again after every purchase: the old buttons go, so the player always
// meets exactly one button per pack, showing its current state.
void PackSelectScreen::generateImagesinScrollView()
{
    qDeleteAll(packButtons);
    packButtons.clear();

    for (qsizetype k = 0; k < arrayOfScrollImages.size(); ++k) {
        const int pack = arrayOfScrollImages.at(k);
        auto *button = new PackButton(scrollView->contentView());
        button->setGeometry(centerScrollImages, int(k) * (packButtonHeight + packButtonGap), packButtonWidth, packButtonHeight);
        button->setBackgroundImage(
            ImageResource::named(bundle, QStringLiteral("%1buttonPackImage").arg(pack), device.isPad()));
        // The lock wins over the completion mark.
        if (!isPackUnlocked(pack))
            button->setImage(ImageResource::named(bundle, QStringLiteral("lockedOverlaythumb"), device.isPad()));
        else if (store.boolForKey(SettingsKeys::packIsComplete(pack)))
            button->setImage(ImageResource::named(bundle, QStringLiteral("completeLevelthumb"), device.isPad()));
        if (isPackUnlocked(pack))
            button->setProgressText(progressLine(pack));
        button->setAccessibleName(readableName(pack));
        button->setObjectName(QStringLiteral("pack%1").arg(pack));
        button->setProperty("tag", packButtonTagBase + pack);
        connect(button, &QPushButton::clicked, this, [this, button] { imagePickedFromScrollView(button); });
        button->show();
        packButtons.append(button);
    }
}

void PackSelectScreen::imagePickedFromScrollView(const QObject *sender)
{
    imageChoiceVar = sender->property("tag").toInt() - packButtonTagBase;
    // Pack 1 always opens, whatever its flag says.
    if (isPackUnlocked(imageChoiceVar) || imageChoiceVar < 2) {
        const qint32 previous = store.integerForKey(SettingsKeys::currentPack);
        store.setInteger(SettingsKeys::currentPack, imageChoiceVar);
        // A newly chosen pack starts at its first story; the same pack
        // resumes. Pack and story are made durable together, so no crash can
        // leave the new pack paired with the old pack's story.
        if (store.integerForKey(SettingsKeys::currentPack) != previous)
            store.setInteger(SettingsKeys::currentStoryCount, 0);
        store.synchronize();
        presentScene(Scenes::story, TransitionStyle::CrossDissolve, false);
        return;
    }
    if (coins.balance() < packPrice)
        needMoreCoinsToBuyPackAlertView();
    else
        buyPackAlertView();
}

void PackSelectScreen::buyPackAlertView()
{
    auto alert = std::make_unique<AlertView>(
        buyPackTitle, QStringLiteral("This pack is %1 game coins. Buy now to unlock it!").arg(packPrice), this);
    alert->addCancelButton(closeTitle);
    alert->addButton(buyPackTitle, [this, pack = imageChoiceVar] { buyPack(pack); });
    AlertView::show(std::move(alert));
}

void PackSelectScreen::needMoreCoinsToBuyPackAlertView()
{
    AlertView::showNotice(buyPackTitle,
                          tr("This pack is %1 game coins and you have %2. Earn more coins by answering blanks, "
                             "then come back to unlock it!")
                              .arg(packPrice)
                              .arg(coins.balance()),
                          closeTitle, this);
}

void PackSelectScreen::buyPack(qint32 pack)
{
    // One durable commit takes the flag and the coins together.
    // Bought in another window meanwhile, it is not paid for twice.
    const QString unlocked = SettingsKeys::packUnlocked(pack);
    coins.change(-packPrice, [&] { store.setBool(unlocked, true); }, unlocked);
    generateImagesinScrollView();
}
