#include "LifecycleWatcher.h"

#include <QTest>
#include <QtGui/qevent.h>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The watcher's signals in the order they came.
class Journal
{
public:
    explicit Journal(LifecycleWatcher &watcher)
    {
        QObject::connect(&watcher, &LifecycleWatcher::willResignActive, [this] { entries << QStringLiteral("resign"); });
        QObject::connect(&watcher, &LifecycleWatcher::didEnterBackground, [this] { entries << QStringLiteral("background"); });
        QObject::connect(&watcher, &LifecycleWatcher::willEnterForeground, [this] { entries << QStringLiteral("foreground"); });
        QObject::connect(&watcher, &LifecycleWatcher::didBecomeActive, [this] { entries << QStringLiteral("active"); });
    }
    QStringList entries;
};

TEST(LifecycleTest, MinimisingAndRestoringTheWindowIsTheBackgroundAndBack)
{
    QWidget window;
    window.resize(200, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LifecycleWatcher watcher;
    Journal journal(watcher);

    window.showMinimized();
    QTest::qWait(0);
    EXPECT_TRUE(watcher.isInBackground());
    window.showNormal();
    QTest::qWait(0);
    EXPECT_FALSE(watcher.isInBackground());
    window.showMinimized();
    QTest::qWait(0);
    window.showNormal();
    QTest::qWait(0);

    EXPECT_EQ(journal.entries, (QStringList{QStringLiteral("background"), QStringLiteral("foreground"),
                                            QStringLiteral("background"), QStringLiteral("foreground")}));
}

TEST(LifecycleTest, ADialogMinimisedIsNotTheGameGoingAway)
{
    LifecycleWatcher watcher;
    Journal journal(watcher);
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    dialog.showMinimized();
    QTest::qWait(0);
    EXPECT_FALSE(watcher.isInBackground());
    EXPECT_FALSE(journal.entries.contains(QStringLiteral("background")));
}

// As the desktop reports the game's windows gaining and losing the focus.
void applicationStateBecomes(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent change(state);
    QCoreApplication::sendEvent(qApp, &change);
}

TEST(LifecycleTest, TheFocusComingAndGoingIsBecomingActiveAndResigning)
{
    QWidget window;
    window.show();
    LifecycleWatcher watcher;
    Journal journal(watcher);

    applicationStateBecomes(Qt::ApplicationActive);
    applicationStateBecomes(Qt::ApplicationActive);
    applicationStateBecomes(Qt::ApplicationInactive);
    window.showMinimized();
    QTest::qWait(0);
    window.showNormal();
    QTest::qWait(0);
    applicationStateBecomes(Qt::ApplicationActive);

    EXPECT_EQ(journal.entries, (QStringList{QStringLiteral("active"), QStringLiteral("resign"),
                                            QStringLiteral("background"), QStringLiteral("foreground"),
                                            QStringLiteral("active")}));
}

} // namespace
