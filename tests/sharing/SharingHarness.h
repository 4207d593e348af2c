#pragma once

#include "ActionSheet.h"
#include "AlertView.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "ComposeViewController.h"
#include "DeviceProfile.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "RewardedShare.h"
#include "ScreenWindow.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "ShareContent.h"
#include "TempDesktop.h"
#include "TempProfile.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

// A screen that offers the rewarded share the way the story screen does.
class ShareHost : public Screen
{
public:
    std::unique_ptr<RewardedShare> share;
};

// A share host in its window over a temporary profile holding 80 coins, on a
// desktop of the test's own (with no browser until the test registers one).
class SharingHarness
{
public:
    explicit SharingHarness(const DeviceProfile &device = DeviceProfile::phone())
        : window(device)
    {
        store.setInteger(SettingsKeys::userMoney, 80);
        store.synchronize();
        auto screen = std::make_unique<ShareHost>();
        host = screen.get();
        window.setRootViewController(std::move(screen));
        window.show();
        host->share = std::make_unique<RewardedShare>(coins, content, *host);
        QObject::connect(&coins, &CoinBalance::changed, [this] { ++refreshes; });
    }

    void registerBrowser() { desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser")); }

    template <typename T>
    T *current() const
    {
        return qobject_cast<T *>(window.overlays().current());
    }
    // Taps the button titled title on whatever overlay shows.
    void tap(const QString &title)
    {
        QWidget *overlay = window.overlays().current();
        ASSERT_TRUE(overlay) << "nothing shows to tap " << title.toStdString() << " on";
        QPushButton *button = buttonTitled(overlay, title);
        ASSERT_TRUE(button) << overlay->objectName().toStdString() << " has no button " << title.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    qint32 balance() const { return coins.balance(); }

    // The query items of the web page the browser was given last.
    QUrlQuery lastPageOpened(int count) const
    {
        const QStringList opened = desktop.opened(count);
        return opened.size() == count ? QUrlQuery(QUrl(opened.last())) : QUrlQuery();
    }

    TempDesktop desktop;
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle = Bundle::shipped();
    ShareContent content{QUrl(QStringLiteral("https://apps.apple.com/us/search?term=Quorrin")), bundle};
    ScreenWindow window;
    ShareHost *host = nullptr;
    int refreshes = 0; // balance changes the screens were told of
};
