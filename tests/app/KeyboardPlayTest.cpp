#include "AlertView.h"
#include "FixtureGame.h"
#include "Hints.h"
#include "OverlayLayer.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "ScrollView.h"
#include "SolveView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A game on the fixture packs played with the keyboard alone: every key
// goes where the window would send it, to the control in focus or, with the
// focus on nothing, to the window.
class KeyboardPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game = startFixtureGame(profile);
        game->window().activateWindow();
    }

    QWidget *keyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : &game->window();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), key, modifiers);
    }
    void type(const QString &text) { QTest::keyClicks(keyTarget(), text); }
    QString focusName() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Tab until the control named has the focus, as a player does looking
    // for it; a control Tab never reaches fails.
    bool tabTo(const QString &name)
    {
        for (int presses = 0; presses < 20 && focusName() != name; ++presses)
            press(Qt::Key_Tab);
        return focusName() == name;
    }
    // The sign-in view comes first; Escape declines it, as "Not Now" does.
    void declineSignIn()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return overlay() && overlay()->objectName() == QLatin1String("signInView"); }));
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay(); }));
    }
    Screen *top() const { return game->window().topScreen(); }
    QWidget *overlay() const { return game->window().overlays().current(); }
    QLineEdit *blank(int tag) const { return top()->findChild<QLineEdit *>(QStringLiteral("blank%1").arg(tag)); }
    bool storyShows(int blanks) const
    {
        return top()->objectName() == QLatin1String("storyScreen") && blank(blanks) && !blank(blanks + 1);
    }
    SettingsStore &store() { return game->store(); }

    TempProfile profile;
    std::unique_ptr<Game> game;
};

TEST_F(KeyboardPlay, FromTheTitleThroughAStoryAHintAndAnAlertWithKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(declineSignIn());

    ASSERT_TRUE(tabTo(QStringLiteral("playButton")));
    press(Qt::Key_Return);
    ASSERT_EQ(top()->objectName(), QLatin1String("packSelectScreen"));
    ASSERT_TRUE(tabTo(QStringLiteral("pack1")));
    press(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyShows(2); }));

    // The first story: Tab reaches each open blank in turn, as a tap would,
    // and the answer typed there is taken.
    const qint32 start = store().integerForKey(SettingsKeys::userMoney);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QLatin1String("blank1"));
    EXPECT_TRUE(top()->findChild<QWidget *>(QStringLiteral("solveButton"))->isVisible()) << "focused as by a tap";
    type(QStringLiteral("mat"));
    EXPECT_FALSE(blank(1)->isEnabled());
    press(Qt::Key_Backtab);
    EXPECT_EQ(focusName(), QLatin1String("blank2")) << "an answered blank is passed over, both ways";
    type(QStringLiteral("rain"));
    EXPECT_FALSE(blank(2)->isEnabled());
    EXPECT_EQ(store().integerForKey(SettingsKeys::userMoney), start + 4);
    EXPECT_TRUE(store().boolForKey(SettingsKeys::progressKey(1, 0, 1)));
    EXPECT_TRUE(store().boolForKey(SettingsKeys::progressKey(1, 0, 2)));

    // Next by its key, which its tooltip shows; a disabled Previous ignores
    // its own.
    EXPECT_TRUE(top()->findChild<QWidget *>(QStringLiteral("nextButton"))->toolTip().contains(QStringLiteral("Alt+Right")));
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(store().integerForKey(SettingsKeys::currentStoryCount), 0);
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(store().integerForKey(SettingsKeys::currentStoryCount), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyShows(3); }));

    // Return is Done: the blank lets go, its text kept.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QLatin1String("blank1"));
    type(QStringLiteral("la"));
    press(Qt::Key_Return);
    EXPECT_FALSE(blank(1)->hasFocus());
    EXPECT_EQ(blank(1)->text(), QLatin1String("la"));

    // Help opens the solve view for the blank in focus; a letter is bought
    // from it with Tab and Return, and Escape closes it.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QLatin1String("blank1"));
    press(Qt::Key_F1);
    auto *solveView = top()->findChild<SolveView *>();
    ASSERT_TRUE(solveView->isVisible());
    ASSERT_TRUE(tabTo(QStringLiteral("solveLetterButton")));
    press(Qt::Key_Return);
    EXPECT_EQ(store().integerForKey(SettingsKeys::userMoney), start + 4 - Hints::letterPrice);
    const Hints hints(store(), game->coins(), 1, 1, QStringLiteral("word1"));
    int lettersBought = 0;
    for (int position = 0; position < 4; ++position)
        lettersBought += hints.isLetterBought(position) ? 1 : 0;
    EXPECT_EQ(lettersBought, 1) << "one letter of \"lamp\"";
    press(Qt::Key_Escape);
    EXPECT_FALSE(solveView->isVisible());
    EXPECT_TRUE(blank(1)->isEnabled()) << "closing the view buys nothing";

    // Level Select by its key, and a locked pack bought through its alert
    // with Return, the coins for it won meanwhile.
    store().setInteger(SettingsKeys::userMoney, store().integerForKey(SettingsKeys::userMoney) + 200);
    press(Qt::Key_Up, Qt::AltModifier);
    ASSERT_EQ(top()->objectName(), QLatin1String("packSelectScreen"));
    ASSERT_TRUE(tabTo(QStringLiteral("pack2")));
    press(Qt::Key_Return);
    auto *alert = qobject_cast<AlertView *>(overlay());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QLatin1String("Buy Pack"));
    press(Qt::Key_Return);
    EXPECT_TRUE(store().boolForKey(SettingsKeys::packUnlocked(2)));
    EXPECT_EQ(store().integerForKey(SettingsKeys::userMoney), start + 4 - Hints::letterPrice);

    SettingsStore onDisk(profile.file(SettingsStore::fileNameInProfile()));
    EXPECT_EQ(onDisk.integerForKey(SettingsKeys::userMoney), start + 4 - Hints::letterPrice);
    EXPECT_TRUE(onDisk.boolForKey(SettingsKeys::packUnlocked(2)));
}

// A reader scrolls the story with the keys a reader expects; a blank being
// answered keeps them.
TEST_F(KeyboardPlay, TheStoryScrollsWithTheReadingKeys)
{
    store().setInteger(SettingsKeys::currentPack, 1);
    store().setInteger(SettingsKeys::currentStoryCount, 1);
    ASSERT_NO_FATAL_FAILURE(declineSignIn());
    ASSERT_TRUE(tabTo(QStringLiteral("playButton")));
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo(QStringLiteral("pack1")));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyShows(3); }));
    auto *page = top()->findChild<ScrollView *>(QStringLiteral("scrollView"));
    const auto offset = [page] { return page->contentOffset().y(); };
    ASSERT_GT(page->maximumOffsetY(), page->height()) << "the long story is more than two screens";

    press(Qt::Key_End);
    EXPECT_EQ(offset(), page->maximumOffsetY());
    press(Qt::Key_Home);
    EXPECT_EQ(offset(), 0);
    press(Qt::Key_Down);
    const qreal line = offset();
    EXPECT_GT(line, 0);
    press(Qt::Key_PageDown);
    EXPECT_GT(offset(), line + page->height() / 2);
    press(Qt::Key_PageUp);
    EXPECT_EQ(offset(), line);
    press(Qt::Key_Up);
    EXPECT_EQ(offset(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(offset(), 0) << "never past the top";

    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QLatin1String("blank1"));
    QTest::qWait(ScrollView::scrollAnimationMilliseconds + 100);
    const qreal centred = offset();
    press(Qt::Key_PageDown);
    press(Qt::Key_End);
    EXPECT_EQ(offset(), centred);
    EXPECT_EQ(focusName(), QLatin1String("blank1"));
}

// Tab goes round exactly the buttons the player can press, each once, and
// rests nowhere the focus cannot be seen.
TEST_F(KeyboardPlay, TabGoesRoundTheTitlesButtonsAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(declineSignIn());

    QList<QAbstractButton *> pressable;
    for (QAbstractButton *button : top()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && button->focusPolicy() != Qt::NoFocus)
            pressable.append(button);
    }
    QList<QWidget *> visited;
    for (qsizetype presses = 0; presses < pressable.size(); ++presses) {
        press(Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    for (QWidget *focus : std::as_const(visited))
        EXPECT_TRUE(pressable.contains(focus)) << (focus ? focus->objectName().toStdString() : "nothing");
    EXPECT_EQ(QSet<QWidget *>(visited.begin(), visited.end()).size(), pressable.size());
    EXPECT_TRUE(pressable.contains(top()->findChild<QAbstractButton *>(QStringLiteral("playButton"))));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), visited.first()) << "round again";

    // The arrow keys go the same way round.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), visited.at(1));
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), visited.first());
}

// Tab moves between an alert's buttons and never leaves it; Escape is the
// cancel button.
TEST_F(KeyboardPlay, AnAlertKeepsTheKeysUntilItIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(declineSignIn());
    ASSERT_TRUE(tabTo(QStringLiteral("playButton")));
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo(QStringLiteral("pack2")));
    store().setInteger(SettingsKeys::userMoney, 500);
    press(Qt::Key_Return);
    auto *alert = qobject_cast<AlertView *>(overlay());
    ASSERT_TRUE(alert);

    QStringList visited;
    for (int presses = 0; presses < 4; ++presses) {
        press(Qt::Key_Tab);
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        ASSERT_TRUE(button && alert->isAncestorOf(button));
        visited.append(button->text());
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("Close"), QStringLiteral("Buy Pack"), QStringLiteral("Close"),
                                    QStringLiteral("Buy Pack")}))
        << "the default button has the focus first";

    press(Qt::Key_Escape);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(store().boolForKey(SettingsKeys::packUnlocked(2)));
    EXPECT_EQ(store().integerForKey(SettingsKeys::userMoney), 500);
    EXPECT_TRUE(top()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == top())
        << "the keys go back to the screen";
}

} // namespace
