#include "AlertView.h"
#include "CoinBalance.h"
#include "FixtureGame.h"
#include "OverlayLayer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a screen reader meets: every part of the window's accessible tree
// that is shown.
void walk(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit)
{
    if (!node || node->state().invisible)
        return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), visit);
}

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// The controls a screen reader could only call "button" or "image".
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *node) {
        if (isControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 \"%2\"").arg(node->role()).arg(node->object()->objectName()));
    });
    return unnamed;
}

QStringList namesOfRole(QWidget *window, QAccessible::Role role)
{
    QStringList names;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *node) {
        if (node->role() == role)
            names.append(node->text(QAccessible::Name));
    });
    return names;
}

// The game's latest news to assistive technology: the line it speaks
// through, found as a screen reader finds it.
QString latestNews(QWidget *window)
{
    QString news;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *node) {
        if (node->object()->objectName() == QLatin1String("announcer"))
            news = node->text(QAccessible::Name);
    });
    return news;
}

class ScreenReader : public ::testing::Test
{
protected:
    void SetUp() override { game = startFixtureGame(profile); }

    // Past the sign-in view and the menus to the first story of pack 1.
    void openFirstStory()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay(); }));
        tap(QStringLiteral("signInNotNow"));
        tap(QStringLiteral("playButton"));
        tap(QStringLiteral("pack1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return top()->findChild<QLineEdit *>(QStringLiteral("blank2")); }));
    }

    void tap(const QString &name)
    {
        auto *button = game->window().findChild<QPushButton *>(name);
        ASSERT_TRUE(button && button->isVisible()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QWidget *overlay() const { return game->window().overlays().current(); }
    Screen *top() const { return game->window().topScreen(); }
    QStringList unnamed() { return unnamedControls(&game->window()); }

    TempProfile profile;
    std::unique_ptr<Game> game;
};

TEST_F(ScreenReader, EveryControlOnEveryScreenHasAName)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay(); }));
    EXPECT_EQ(unnamed(), QStringList()) << "sign-in view";
    tap(QStringLiteral("signInNotNow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay(); }));
    EXPECT_EQ(unnamed(), QStringList()) << "title";

    tap(QStringLiteral("settingsButton"));
    EXPECT_EQ(unnamed(), QStringList()) << "settings";
    tap(QStringLiteral("backButton"));

    tap(QStringLiteral("playButton"));
    EXPECT_EQ(unnamed(), QStringList()) << "packs";
    const QStringList buttons = namesOfRole(&game->window(), QAccessible::Button);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Small Wonders, open, 0 of 3 stories"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Tall Tales, locked, 200 coins"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(namesOfRole(&game->window(), QAccessible::Button).contains(QStringLiteral("80 coins")));

    tap(QStringLiteral("pack2"));
    ASSERT_TRUE(qobject_cast<AlertView *>(overlay()));
    EXPECT_EQ(unnamed(), QStringList()) << "alert";
    QTest::keyClick(overlay(), Qt::Key_Escape);

    tap(QStringLiteral("pack1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top()->findChild<QLineEdit *>(QStringLiteral("blank2")); }));
    EXPECT_EQ(unnamed(), QStringList()) << "story";
    EXPECT_EQ(namesOfRole(&game->window(), QAccessible::EditableText),
              (QStringList{QStringLiteral("Blank 1 of 2"), QStringLiteral("Blank 2 of 2")}));

    QTest::mouseClick(top()->findChild<QLineEdit *>(QStringLiteral("blank1")), Qt::LeftButton);
    tap(QStringLiteral("solveButton"));
    EXPECT_EQ(unnamed(), QStringList()) << "solve view";
}

// The story is read with its blanks told by number: the words beneath the
// fields are the answers, which are sold as hints.
TEST_F(ScreenReader, TheStoryIsReadWithoutItsAnswers)
{
    openFirstStory();

    const QStringList texts = namesOfRole(&game->window(), QAccessible::StaticText);
    EXPECT_TRUE(texts.contains(QStringLiteral("The cat sat on the [blank 1] and watched the [blank 2].")))
        << texts.join(u'|').toStdString();
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(QStringLiteral("mat"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("rain"))) << text.toStdString();
    }
}

// What a seeing player sees happen (a field turning green, the coins, the
// story done) a player who cannot see it hears.
TEST_F(ScreenReader, RightAnswersAndCoinsAreAnnounced)
{
    openFirstStory();

    auto *first = top()->findChild<QLineEdit *>(QStringLiteral("blank1"));
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClicks(first, QStringLiteral("ma"));
    EXPECT_EQ(latestNews(&game->window()), QString()) << "a wrong letter is no news";
    QTest::keyClicks(first, QStringLiteral("t"));
    EXPECT_EQ(first->accessibleName(), QLatin1String("Blank 1 of 2, answered"));
    EXPECT_EQ(latestNews(&game->window()), QLatin1String("Correct: blank 1 of 2. 2 coins won: 82 in all."));
    auto *second = top()->findChild<QLineEdit *>(QStringLiteral("blank2"));
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::keyClicks(second, QStringLiteral("rain"));
    EXPECT_EQ(latestNews(&game->window()),
              QLatin1String("Correct: blank 2 of 2. 2 coins won: 84 in all. Story complete!"));
    EXPECT_TRUE(namesOfRole(&game->window(), QAccessible::Button).contains(QStringLiteral("84 coins")));

    // Coins won elsewhere (a video watched, a share) are news too.
    game->coins().change(20);
    EXPECT_EQ(latestNews(&game->window()), QLatin1String("20 coins won: 104 in all."));
    EXPECT_TRUE(namesOfRole(&game->window(), QAccessible::Button).contains(QStringLiteral("104 coins")));
}

} // namespace
