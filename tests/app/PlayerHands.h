#pragma once

#include "Game.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// A player's hands on one whole game: what its window shows, the buttons
// clicked, the answers typed into a story's blanks letter by letter.
class PlayerHands
{
public:
    explicit PlayerHands(Game &game)
        : game(game)
    {
    }

    // The visible widget of that name, once it is shown.
    template <typename Widget = QWidget>
    Widget *shown(const QString &name) const
    {
        Widget *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (Widget *candidate : game.window().findChildren<Widget *>(name))
                if (candidate->isVisible())
                    found = candidate;
            return found != nullptr;
        })) << name.toStdString();
        return found;
    }
    void click(const QString &button) const
    {
        if (auto *target = shown<QPushButton>(button)) {
            bringToFront(target);
            QTest::mouseClick(target, Qt::LeftButton);
        }
    }
    // Types word into the story's blank, letter by letter.
    void answer(int blank, const QString &word) const
    {
        QList<QLineEdit *> blanks;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            blanks = game.window().topScreen()->findChildren<QLineEdit *>();
            return blanks.size() >= blank;
        }));
        QLineEdit *field = blanks.at(blank - 1);
        bringToFront(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, word);
        ASSERT_FALSE(field->isEnabled()) << word.toStdString() << " answers blank " << blank;
    }
    void backToTitle() const
    {
        click(QStringLiteral("levelSelectButton"));
        click(QStringLiteral("backButton"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return game.window().topScreen()->objectName() == QLatin1String("titleScreen"); }));
    }

private:
    // The window in front takes the keys: with two games open, the one
    // played is brought there first.
    static void bringToFront(QWidget *widget)
    {
        QWidget *window = widget->window();
        if (window->isActiveWindow())
            return;
        window->raise();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    Game &game;
};
