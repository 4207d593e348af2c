#include "PackSelectScreen.h"

#include "BalanceButton.h"
#include "BarButton.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "ImageResource.h"
#include "NotificationCenter.h"
#include "PackButton.h"
#include "PackProgress.h"
#include "ScrollView.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"

#include <QLabel>

namespace {
// The top bar of every screen: a quiet line over the bar itself.
constexpr int promptHeight = 18;
constexpr int barHeight = 44;
// Room between the bar and the first pack, so the column does not touch it.
constexpr int columnTopMargin = 16;

const QString buyPackTitle = QStringLiteral("Buy Pack");
const QString closeTitle = QStringLiteral("Close");
} // namespace

PackSelectScreen::PackSelectScreen(SettingsStore &store, const Bundle &bundle, const DeviceProfile &device,
                                   QWidget *parent)
    : Screen(parent)
    , store(store)
    , bundle(bundle)
    , device(device)
{
    setObjectName(QStringLiteral("packSelectScreen"));
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    setStyleSheet(QStringLiteral("#packSelectScreen { background: #f6f1e6; }"
                                 "#topBar { background: #efe7d6; border-bottom: 1px solid #d8ccb4; }"
                                 "#navigationPrompt { color: #7a7264; font-size: 11px; }"
                                 "#screenTitle { color: #2b2b2b; font-size: 17px; font-weight: bold; }"));

    auto *prompt = new QLabel(tr("Choose a story pack"), this);
    prompt->setObjectName(QStringLiteral("navigationPrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setGeometry(0, 0, screen.width(), promptHeight);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setGeometry(0, promptHeight, screen.width(), barHeight);
    const int third = screen.width() / 3;
    auto *back = new BarButton(tr("\u2039 Title"), QStringLiteral("backButton"), bar);
    back->setContentHorizontalAlignment(Qt::AlignLeft);
    back->setTitleEdgeInsets(QMargins(12, 0, 0, 0));
    back->setGeometry(0, 0, third, barHeight);
    connect(back, &QPushButton::clicked, this, [this] { dismissToRootViewController(true); });
    auto *title = new QLabel(tr("Story Packs"), bar);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setAlignment(Qt::AlignCenter);
    // A little wider than its third: the neighbours' texts leave room, and
    // the title must not be cut on the narrow phone.
    constexpr int titleOverlap = 16;
    title->setGeometry(third - titleOverlap, 0, third + 2 * titleOverlap, barHeight);
    moneyLabel = new BalanceButton(bundle, device.isPad(), bar);
    moneyLabel->setObjectName(QStringLiteral("moneyLabel"));
    moneyLabel->setGeometry(screen.width() - third, 0, third, barHeight);

    scrollView = new ScrollView(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    const int columnTop = promptHeight + barHeight + columnTopMargin;
    scrollView->setGeometry(0, columnTop, screen.width(), screen.height() - columnTop);
}

void PackSelectScreen::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(this, CoinBalance::updateNotification,
                                                    [this](const Notification &) { updateMoney(); });
    updateMoney();

    const int screenWidth = device.screenSize().width();
    STH = device.isPad() ? 120 : 60;
    STW = device.isPad() ? 560 : 280;
    STS = 5;
    arrayOfScrollImages = {1, 2, 3, 4, 5};
    // The content is as wide as the view: unlike the phone's, our scroll
    // view clips what lies outside its content, and the column must show.
    scrollView->setContentSize(QSize(screenWidth, int(arrayOfScrollImages.size()) * (STH + STS)));
    centerScrollImages = qint32((screenWidth - STW) * 0.5);
    generateImagesinScrollView();
}

void PackSelectScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
}

void PackSelectScreen::updateMoney()
{
    BalanceButton::refresh({moneyLabel}, store, device.isPad());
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

// Runs again after every purchase: the old buttons go, so the player always
// meets exactly one button per pack, showing its current state.
void PackSelectScreen::generateImagesinScrollView()
{
    qDeleteAll(packButtons);
    packButtons.clear();

    const qreal scale = devicePixelRatioF();
    for (qsizetype k = 0; k < arrayOfScrollImages.size(); ++k) {
        const int pack = arrayOfScrollImages.at(k);
        auto *button = new PackButton(scrollView->contentView());
        button->setGeometry(centerScrollImages, int(k) * (STH + STS), STW, STH);
        button->setBackgroundImage(
            ImageResource::named(bundle, QStringLiteral("%1buttonPackImage").arg(pack), device.isPad(), scale));
        // The lock wins over the completion mark.
        if (!isPackUnlocked(pack))
            button->setImage(ImageResource::named(bundle, QStringLiteral("lockedOverlaythumb"), device.isPad(), scale));
        else if (store.boolForKey(SettingsKeys::packIsComplete(pack)))
            button->setImage(ImageResource::named(bundle, QStringLiteral("completeLevelthumb"), device.isPad(), scale));
        if (isPackUnlocked(pack))
            button->setProgressText(progressLine(pack));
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
        presentScene(QStringLiteral("storyScreen"), TransitionStyle::CrossDissolve, false);
        return;
    }
    if (CoinBalance::balance(store) < packPrice)
        needMoreCoinsToBuyPackAlertView();
    else
        buyPackAlertView();
}

void PackSelectScreen::buyPackAlertView()
{
    AlertView::show(std::make_unique<AlertView>(
        buyPackTitle, QStringLiteral("This pack is %1 game coins. Buy now to unlock it!").arg(packPrice), this,
        closeTitle, QStringList{buyPackTitle}));
}

void PackSelectScreen::needMoreCoinsToBuyPackAlertView()
{
    AlertView::show(std::make_unique<AlertView>(
        buyPackTitle,
        tr("This pack is %1 game coins and you have %2. Earn more coins by answering blanks, then come back to "
           "unlock it!")
            .arg(packPrice)
            .arg(CoinBalance::balance(store)),
        this, closeTitle));
}

void PackSelectScreen::alertViewClickedButtonAtIndex(AlertView &alertView, int buttonIndex)
{
    if (alertView.buttonTitleAtIndex(buttonIndex) != buyPackTitle)
        return;
    store.setBool(SettingsKeys::packUnlocked(imageChoiceVar), true);
    // One durable commit takes the flag and the coins together.
    CoinBalance::change(store, -packPrice);
    updateMoney();
    generateImagesinScrollView();
}
