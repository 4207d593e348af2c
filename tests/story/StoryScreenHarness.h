#pragma once

#include "BlankField.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "LeaderboardClient.h"
#include "ScreenWindow.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "QStringPrinter.h"
#include "ScrollView.h"
#include "TempProfile.h"
#include "ViewController.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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
    }

    void open(int pack, int story)
    {
        store.setInteger(SettingsKeys::currentPack, pack);
        store.setInteger(SettingsKeys::currentStoryCount, story);
        store.synchronize();
        window = std::make_unique<ScreenWindow>(device);
        auto screen = std::make_unique<ViewController>(store, bundle, leaderboard, device);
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

    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    Bundle bundle;
    DeviceProfile device;
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    std::unique_ptr<ScreenWindow> window;
    ViewController *viewController = nullptr;
};
