#include "AlertView.h"
#include "DeviceProfile.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A screen that answers its alerts the way the game's screens do: by the
// title of the button chosen.
class RecordingScreen : public Screen, public AlertViewDelegate
{
public:
    void alertViewClickedButtonAtIndex(AlertView &alert, int index) override
    {
        chosen.append(alert.buttonTitleAtIndex(index));
    }
    QStringList chosen;
};

class AlertViewTest : public ::testing::Test
{
protected:
    AlertViewTest()
    {
        auto owned = std::make_unique<RecordingScreen>();
        screen = owned.get();
        window.setRootViewController(std::move(owned));
        window.show();
    }
    AlertView *showAlert(const QString &cancel, const QStringList &others)
    {
        auto *alert = new AlertView(QStringLiteral("Buy Pack"), QStringLiteral("\r This pack is 200 game coins."), screen,
                                    cancel, others);
        alert->show();
        return alert;
    }
    QPushButton *button(AlertView *alert, const QString &title)
    {
        for (QPushButton *candidate : alert->findChildren<QPushButton *>()) {
            if (candidate->text() == title)
                return candidate;
        }
        return nullptr;
    }

    ScreenWindow window{DeviceProfile::phone()};
    RecordingScreen *screen = nullptr;
};

TEST_F(AlertViewTest, TheCancelButtonComesFirstAndTheChoiceReachesTheDelegateByTitle)
{
    AlertView *alert = showAlert(QStringLiteral("Close"), {QStringLiteral("Buy Pack")});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QLatin1String("Buy Pack"));
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView *>{alert});
    EXPECT_TRUE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text().startsWith(QLatin1String("This pack")));

    QTest::mouseClick(button(alert, QStringLiteral("Buy Pack")), Qt::LeftButton);

    EXPECT_EQ(screen->chosen, QStringList{QStringLiteral("Buy Pack")});
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(AlertViewTest, ReturnChoosesTheDefaultButtonAndEscapeTheCancelButton)
{
    QTest::keyClick(showAlert(QStringLiteral("No Thanks"), {QStringLiteral("Share It")}), Qt::Key_Return);
    QTest::keyClick(showAlert(QStringLiteral("No Thanks"), {QStringLiteral("Share It")}), Qt::Key_Escape);
    QTest::keyClick(showAlert(QString(), {QStringLiteral("OK")}), Qt::Key_Escape);

    EXPECT_EQ(screen->chosen, (QStringList{QStringLiteral("Share It"), QStringLiteral("No Thanks")}))
        << "an alert without a cancel button ignores Escape";
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1);
}

// Counts calls in a place that outlives it.
class CountingDelegate : public QObject, public AlertViewDelegate
{
public:
    void alertViewClickedButtonAtIndex(AlertView &, int) override { ++calls; }
    static inline int calls = 0;
};

TEST(AlertViewDelegate, ADestroyedDelegateIsNotCalled)
{
    ScreenWindow window{DeviceProfile::phone()};
    window.show();
    auto delegate = std::make_unique<CountingDelegate>();
    auto *alert = new AlertView(QStringLiteral("Need Help?"), QString(), delegate.get(), QStringLiteral("OK"));
    alert->show();
    delegate.reset();

    alert->dismissWithClickedButtonIndex(0);

    EXPECT_EQ(CountingDelegate::calls, 0);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

} // namespace
