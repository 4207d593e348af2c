#pragma once

#include "BlankField.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "LeaderboardClient.h"
#include "ScreenWindow.h"
#include "ShareContent.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "QStringPrinter.h"
#include "ScrollView.h"
#include "TempProfile.h"
#include "ViewController.h"

#include "AlertView.h"
#include "OverlayButtons.h"
#include "OverlayLayer.h"
#include "RewardedVideoNetwork.h"
#include "Zolvane.h"
#include "ZolvaneKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The small packs most story tests play.
inline const QString playPacks = fixturePath(QStringLiteral("play"));

// A story screen in its window over a temporary profile, the way the pack
// list opens it: pack and story chosen in the store first.
class StoryScreenHarness
{
public:
    explicit StoryScreenHarness(const QString &packsFolder = fixturePath(QStringLiteral("packs")),
                                DeviceProfile device = DeviceProfile::phone())
        : bundle({packsFolder})
        , device(device)
    {
        // Nothing listens there: the rating prompt's lookups fail at once.
        rating.configuration().lookupHost = QStringLiteral("127.0.0.1:1");
    }

    void open(int pack, int story)
    {
        store.setInteger(SettingsKeys::currentPack, pack);
        store.setInteger(SettingsKeys::currentStoryCount, story);
        store.synchronize();
        window = std::make_unique<ScreenWindow>(device);
        auto screen =
            std::make_unique<ViewController>(store, coins, bundle, leaderboard, rating, videos, shareContent, device);
        viewController = screen.get();
        window->setRootViewController(std::move(screen));
        window->show();
        // The layout runs a tenth of a second after the view loads.
        if (!QTest::qWaitFor([this] { return laidOut(); }, 2000))
            ADD_FAILURE() << "the story was never laid out";
    }

    bool laidOut() const { return textView()->document()->characterCount() > 1; }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return viewController->findChild<T *>(name);
    }
    QTextEdit *textView() const { return child<QTextEdit>(QStringLiteral("textView")); }
    ScrollView *page() const { return child<ScrollView>(QStringLiteral("scrollView")); }
    BlankField *blank(int tag) const { return child<BlankField>(QStringLiteral("blank%1").arg(tag)); }
    QList<BlankField *> blanks() const { return viewController->findChildren<BlankField *>(); }
    qint32 balance() const { return store.integerForKey(SettingsKeys::userMoney); }

    // The player clicks into a blank and types.
    void type(int tag, const QString &text)
    {
        window->activateWindow();
        QTest::mouseClick(blank(tag), Qt::LeftButton);
        QTest::keyClicks(blank(tag), text);
    }
    void click(const QString &buttonName) { QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton); }

    // The overlay the player sees now: an alert, a sheet or a menu.
    QWidget *overlay() const { return window->overlays().current(); }
    AlertView *alert() const { return qobject_cast<AlertView *>(overlay()); }
    QString alertTitle() const { return alert() ? alert()->title() : QString(); }
    // Clicks the button of the overlay shown now that reads title; false
    // when it has none.
    bool tap(const QString &title)
    {
        QPushButton *button = overlay() ? buttonTitled(overlay(), title) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return button;
    }

    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle;
    ShareContent shareContent{QUrl(QStringLiteral("https://apps.apple.com/us/search?term=Quorrin")), bundle};
    DeviceProfile device;
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    Zolvane rating{store, coins, bundle,
                   ZolvaneConfiguration::forApplication(QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"),
                                                        QStringLiteral("1.0"))};
    // A short video that loads at once, so a test can watch one through.
    RewardedVideoNetwork videos{std::chrono::milliseconds(300), std::chrono::milliseconds(0)};
    std::unique_ptr<ScreenWindow> window;
    ViewController *viewController = nullptr;
};
