/*
 * Alerts are driven here through a real window, and the tests check what a player would see and
 * what each choice sets off. In most tests a screen builds an alert whose buttons log their own
 * titles, AlertView::show hands it to the window, and a click or key press closes it. The log of
 * titles is then compared with the window's overlays, which hold one current alert and queue the
 * rest. The last two tests do without that screen: one destroys the object the handlers depend on,
 * the other has no window at all.
 */
#include "AlertView.h"
#include "DeviceProfile.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A screen whose alerts' buttons each record their own title.
class AlertChoices : public Screen
{
public:
    // Builds an alert without showing it, so the caller owns it until it is moved into
    // AlertView::show. The cancel button is added first and takes index 0, with the others
    // following from 1; an empty cancel title leaves that button out.
    std::unique_ptr<AlertView> alert(const QString &title, const QString &message, const QString &cancel,
                                     const QStringList &others = {})
    {
        auto made = std::make_unique<AlertView>(title, message, this);
        // Each handler holds its own copy of the title, because the strings passed in may be gone
        // by the time a button is chosen.
        const auto record = [this](const QString &button) { return [this, button] { chosen.append(button); }; };
        if (!cancel.isEmpty())
            made->addCancelButton(cancel, record(cancel));
        for (const QString &other : others)
            made->addButton(other, record(other));
        return made;
    }
    // Titles in the order their handlers ran; a title chosen twice is listed twice.
    QStringList chosen;
};

QPushButton *button(QWidget *alert, const QString &title)
{
    // Searches at any depth below the alert, and the text must match exactly; null means no button
    // has that title.
    for (QPushButton *candidate : alert->findChildren<QPushButton *>()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

// Whether the player sees the widget at the window's centre, nothing over it.
bool isOnTop(ScreenWindow &window, QWidget *widget)
{
    // childAt gives the deepest visible child, often a label or button inside the widget asked
    // about, so an ancestor of that child counts as on top too.
    QWidget *under = window.childAt(window.rect().center());
    return under && (under == widget || widget->isAncestorOf(under));
}

class AlertViewTest : public ::testing::Test
{
protected:
    AlertViewTest()
    {
        // The plain pointer is taken before the move, since the window owns the screen from then
        // on and the tests still need to reach it.
        auto owned = std::make_unique<AlertChoices>();
        screen = owned.get();
        window.setRootViewController(std::move(owned));
        window.show();
    }
    AlertView *showAlert(const QString &cancel, const QStringList &others, const QString &title = QStringLiteral("Buy Pack"))
    {
        // The leading "\r " is deliberate: the first test expects the label to begin with "This
        // pack", without it.
        return AlertView::show(screen->alert(title, QStringLiteral("\r This pack is 200 game coins."), cancel, others));
    }

    ScreenWindow window{DeviceProfile::phone()};
    AlertChoices *screen = nullptr;
};

TEST_F(AlertViewTest, ButtonsAreNumberedAsAddedAndEachRunsItsOwnHandler)
{
    AlertView *alert = showAlert(QStringLiteral("Close"), {QStringLiteral("Buy Pack")});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QLatin1String("Buy Pack"));
    EXPECT_EQ(window.overlays().current(), alert);
    EXPECT_TRUE(isOnTop(window, alert));
    EXPECT_TRUE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text().startsWith(QLatin1String("This pack")));

    // The click is handled before mouseClick returns, so the log and the overlays can be checked
    // straight away.
    QTest::mouseClick(button(alert, QStringLiteral("Buy Pack")), Qt::LeftButton);

    EXPECT_EQ(screen->chosen, QStringList{QStringLiteral("Buy Pack")});
    EXPECT_EQ(window.overlays().current(), nullptr);
    EXPECT_TRUE(isOnTop(window, screen)) << "taps reach the screen again";
}

// A message that wraps is shown whole: the card grows with it.
TEST_F(AlertViewTest, AWrappedMessageIsShownWhole)
{
    AlertView *alert = AlertView::show(screen->alert(
        QStringLiteral("Need Help?"),
        QStringLiteral("See how long the word is and get other hints by clicking the Help button above!"),
        QStringLiteral("OK")));
    auto *message = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
    ASSERT_TRUE(message);

    // heightForWidth is the height the text needs at its present width. Needing more than one
    // line's height proves that the message wraps; without that, the next check could pass on a
    // single line.
    EXPECT_GT(message->heightForWidth(message->width()), message->fontMetrics().height()) << "the message wraps";
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
}

TEST_F(AlertViewTest, LineBreaksAndPrivateStarsAreShownTheDesktopsWay)
{
    // A private-use character, for which the label has to show U+2605 instead. The leading "\r "
    // is dropped and the later "\r" becomes "\n", while the space after it stays, which gives "\n
    // Thanks!".
    const QChar star(0xE335);
    AlertView *alert = AlertView::showNotice(
        QStringLiteral("Rate"), QStringLiteral("\r ") + star + QStringLiteral(" ") + star + QStringLiteral("\r Thanks!"),
        QStringLiteral("OK"), screen);

    EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), QStringLiteral("\u2605 \u2605\n Thanks!"));
    EXPECT_TRUE(alert->message().contains(star)) << "the message itself keeps its characters";
}

TEST_F(AlertViewTest, ReturnChoosesTheDefaultButtonAndEscapeTheCancelButton)
{
    // Return picks "Share It" although a cancel button is there too. Each key press closes its
    // alert, so the next one shown becomes current at once instead of waiting in the queue.
    QTest::keyClick(showAlert(QStringLiteral("No Thanks"), {QStringLiteral("Share It")}), Qt::Key_Return);
    QTest::keyClick(showAlert(QStringLiteral("No Thanks"), {QStringLiteral("Share It")}), Qt::Key_Escape);
    AlertView *withoutCancel = showAlert(QString(), {QStringLiteral("OK")});
    QTest::keyClick(withoutCancel, Qt::Key_Escape);

    EXPECT_EQ(screen->chosen, (QStringList{QStringLiteral("Share It"), QStringLiteral("No Thanks")}))
        << "an alert without a cancel button ignores Escape";
    // Still current, which shows that Escape neither ran a handler nor closed the alert.
    EXPECT_EQ(window.overlays().current(), withoutCancel);
}

TEST_F(AlertViewTest, ASecondAlertWaitsForTheFirst)
{
    AlertView *first = showAlert(QStringLiteral("OK"), {}, QStringLiteral("Pack Complete"));
    AlertView *second = showAlert(QStringLiteral("OK"), {}, QStringLiteral("Need Help?"));
    EXPECT_EQ(window.overlays().current(), first);
    EXPECT_FALSE(second->isVisible());
    // The count leaves out the alert on show: two were shown, one is waiting.
    EXPECT_EQ(window.overlays().waitingCount(), 1);

    // With no other button to choose, Return takes the cancel button.
    QTest::keyClick(first, Qt::Key_Return);

    EXPECT_EQ(window.overlays().current(), second);
    EXPECT_TRUE(isOnTop(window, second));
    QTest::keyClick(second, Qt::Key_Return);
    // Both alerts log the same title, so two entries prove that each handler ran once.
    EXPECT_EQ(screen->chosen, (QStringList{QStringLiteral("OK"), QStringLiteral("OK")}));
    EXPECT_EQ(window.overlays().current(), nullptr);
}

// An overlay its owner deletes while it shows does not leave the window
// blocked: the next one shows, or the screens take taps again.
TEST_F(AlertViewTest, AnAlertDeletedWhileShowingMakesWayForTheNext)
{
    AlertView *first = showAlert(QStringLiteral("OK"), {}, QStringLiteral("Pack Complete"));
    AlertView *second = showAlert(QStringLiteral("OK"), {}, QStringLiteral("Need Help?"));

    // Deleted directly, with no button chosen, so the window has to notice by itself that its
    // current overlay is gone.
    delete first;
    EXPECT_EQ(window.overlays().current(), second);
    EXPECT_TRUE(isOnTop(window, second));

    delete second;
    EXPECT_EQ(window.overlays().current(), nullptr);
    EXPECT_TRUE(isOnTop(window, screen));
}

// Screens installed after an alert, and the pictures of their transitions,
// stay beneath it.
TEST_F(AlertViewTest, AnAlertStaysAboveScreensThatArriveAfterIt)
{
    AlertView *alert = showAlert(QStringLiteral("OK"), {});
    auto next = std::make_unique<AlertChoices>();
    next->setModalTransitionStyle(Screen::TransitionStyle::CrossDissolve);
    // Animated, so that the next check runs while the transition is still under way.
    screen->presentViewController(std::move(next), true);
    EXPECT_TRUE(isOnTop(window, alert)) << "during the cross-dissolve";
    // The presenter is now the screen that just arrived, and it is asked for through the window
    // because next has been moved from.
    window.topScreen()->presentViewController(std::make_unique<AlertChoices>(), false);
    EXPECT_TRUE(isOnTop(window, alert)) << "after another screen";

    QTest::keyClick(alert, Qt::Key_Return);
    EXPECT_EQ(screen->chosen, QStringList{QStringLiteral("OK")});
}

// An alert nobody shows belongs to its maker; dismissing it in code still
// runs the button's handler and leaves it to its maker to delete.
TEST_F(AlertViewTest, AnAlertNeverShownStaysItsMakers)
{
    auto alert = screen->alert(QStringLiteral("New Goal!"), QString(), QStringLiteral("No Thanks"),
                               QStringList{QStringLiteral("Yes")});
    // Index 1 is "Yes", as "No Thanks" was added first and holds 0.
    alert->dismissWithClickedButtonIndex(1);
    // Carries out any deleteLater the dismissal may have queued, which would otherwise wait for an
    // event loop. Had the alert deleted itself, the unique_ptr would now point at a dead object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(alert->title(), QLatin1String("New Goal!"));
    EXPECT_EQ(screen->chosen, QStringList{QStringLiteral("Yes")});
    EXPECT_EQ(window.overlays().current(), nullptr);
}

TEST(AlertViewContext, AHandlerWhoseContextHasGoneDoesNotRun)
{
    ScreenWindow window{DeviceProfile::phone()};
    window.show();
    int calls = 0;
    // Passed to the alert as its context, and destroyed below while the alert is still showing.
    auto context = std::make_unique<QObject>();
    auto made = std::make_unique<AlertView>(QStringLiteral("Need Help?"), QString(), context.get());
    made->addCancelButton(QStringLiteral("OK"), [&calls] { ++calls; });
    AlertView *alert = AlertView::show(std::move(made));
    ASSERT_TRUE(alert);
    context.reset();

    // The button still closes the alert; only its handler is skipped.
    alert->dismissWithClickedButtonIndex(0);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(window.overlays().current(), nullptr);
}

TEST(AlertViewWithoutWindow, IsDroppedWithALogLine)
{
    // The test means something only with no window open, since a leftover one would take the alert
    // and show it.
    ASSERT_EQ(ScreenWindow::keyWindow(), nullptr) << "a window of another test is still open";
    LogCapture log;
    // A null result tells the caller that there is no alert to hold on to.
    EXPECT_EQ(AlertView::showNotice(QStringLiteral("Lost"), QString(), QStringLiteral("OK")), nullptr);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Lost")));
}

} // namespace
