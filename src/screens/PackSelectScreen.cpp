#include "PackSelectScreen.h"

#include "BalanceButton.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "ImageResource.h"
#include "NotificationCenter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PackSelectScreen::PackSelectScreen(SettingsStore &store, const Bundle &bundle, const DeviceProfile &device,
                                   QWidget *parent)
    : Screen(parent)
    , store(store)
    , bundle(bundle)
    , device(device)
{
    setObjectName(QStringLiteral("packSelectScreen"));
    setFixedSize(device.screenSize());
    setStyleSheet(QStringLiteral("#packSelectScreen { background: #f6f1e6; }"
                                 "#topBar { background: #efe7d6; border-bottom: 1px solid #d8ccb4; }"
                                 "#screenTitle { color: #3a3a3a; font-size: 18px; font-weight: bold; }"
                                 "QScrollArea, #packColumn { background: transparent; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setAttribute(Qt::WA_StyledBackground);
    topBar->setFixedHeight(62);
    auto *title = new QLabel(tr("Story Packs"), topBar);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setGeometry(12, 18, width() / 2, 44);
    moneyLabel = new BalanceButton(bundle, device.isPad(), topBar);
    moneyLabel->setObjectName(QStringLiteral("moneyLabel"));
    moneyLabel->setGeometry(width() - width() / 3, 18, width() / 3, 44);
    layout->addWidget(topBar);

    auto *scrollView = new QScrollArea(this);
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setWidgetResizable(true);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("packColumn"));
    packColumn = new QVBoxLayout(column);
    packColumn->setSpacing(5);
    packColumn->setContentsMargins(0, 20, 0, 20);
    packColumn->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scrollView->setWidget(column);
    layout->addWidget(scrollView);
}

void PackSelectScreen::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(this, CoinBalance::updateNotification,
                                                    [this](const Notification &) { updateMoney(); });
    updateMoney();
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

bool PackSelectScreen::isPackOpen(int pack) const
{
    // Pack 1 is always open, whatever its flag says.
    return pack < 2 || store.boolForKey(SettingsKeys::packUnlocked(pack));
}

void PackSelectScreen::generateImagesinScrollView()
{
    const QSize buttonSize = device.isPad() ? QSize(560, 120) : QSize(280, 60);
    for (int pack = 1; pack <= StoryPack::packCount; ++pack) {
        if (!isPackOpen(pack))
            continue;
        auto *button = new Button(packColumn->parentWidget());
        button->setObjectName(QStringLiteral("pack%1").arg(pack));
        button->setProperty("tag", packButtonTagBase + pack);
        button->setFixedSize(buttonSize);
        const QPixmap picture = ImageResource::named(bundle, QStringLiteral("%1buttonPackImage").arg(pack),
                                                     device.isPad(), devicePixelRatioF());
        if (picture.isNull())
            button->setText(tr("Pack %1").arg(pack));
        else
            button->setBackgroundImage(picture);
        connect(button, &QPushButton::clicked, this, [this, pack] { imagePickedFromScrollView(pack); });
        packColumn->addWidget(button);
    }
}

void PackSelectScreen::imagePickedFromScrollView(int pack)
{
    if (!isPackOpen(pack))
        return;
    const qint32 previous = store.integerForKey(SettingsKeys::currentPack);
    store.setInteger(SettingsKeys::currentPack, pack);
    // A newly chosen pack starts at its first story; the same pack resumes.
    // Pack and story are made durable together, so no crash can leave the
    // new pack paired with the old pack's story.
    if (pack != previous)
        store.setInteger(SettingsKeys::currentStoryCount, 0);
    store.synchronize();

    presentScene(QStringLiteral("storyScreen"), TransitionStyle::CrossDissolve, false);
}
