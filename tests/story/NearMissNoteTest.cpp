#include "StoryScreenHarness.h"

#include "BalanceButton.h"

#include <QLabel>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Everything the store holds, as text.
QMap<QString, QString> contentsOf(const SettingsStore &store)
{
    QMap<QString, QString> contents;
    for (const QString &key : store.keys())
        contents.insert(key, SettingsStore::textForValue(*store.valueForKey(key)));
    return contents;
}

void replaceText(BlankField *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// A player who types a close form of a blank's answer reads, and hears, that
// it is nearly right, just below the blank; the note goes with the next
// keystroke or when the blank is left, never comes for a wrong word or the
// answer, and pays, stores and counts nothing.
TEST(NearMissNote, ACloseFormOfTheAnswerIsNotedByTheBlankUntilTheTextChanges)
{
    StoryScreenHarness screen(fixturePath(QStringLiteral("near")));
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 0);
    auto *note = screen.child<QLabel>(QStringLiteral("nearMissNote"));
    ASSERT_NE(note, nullptr);
    auto *announcer = screen.child<QLabel>(QStringLiteral("announcer"));
    BlankField *blank = screen.blank(1);
    screen.type(1, QString());
    const QMap<QString, QString> stored = contentsOf(screen.store);

    QTest::keyClicks(blank, QStringLiteral("ponies"));
    ASSERT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QLatin1String("Almost"))) << note->text().toStdString();
    EXPECT_EQ(announcer->accessibleName(), note->text());
    EXPECT_EQ(note->parentWidget(), blank->parentWidget()) << "on the page, scrolling with it";
    EXPECT_GT(note->y(), blank->geometry().bottom());
    EXPECT_NE(note->parentWidget()->childAt(note->geometry().center()), note) << "clicks go through it";
    EXPECT_TRUE(blank->isEnabled());
    EXPECT_EQ(screen.balance(), 80);
    EXPECT_EQ(screen.child<BalanceButton>(QStringLiteral("moneyLabel"))->text().trimmed(), QStringLiteral("80"));
    EXPECT_EQ(contentsOf(screen.store), stored);

    QTest::keyClick(blank, Qt::Key_S);
    EXPECT_FALSE(note->isVisible()) << "poniess";
    replaceText(blank, QStringLiteral("zzz"));
    EXPECT_FALSE(note->isVisible()) << "zzz";

    replaceText(blank, QStringLiteral("ponies"));
    ASSERT_TRUE(note->isVisible());
    QTest::keyClick(blank, Qt::Key_Return);
    EXPECT_FALSE(note->isVisible()) << "the blank left";

    screen.type(1, QString());
    replaceText(blank, QStringLiteral("pony"));
    EXPECT_FALSE(blank->isEnabled()) << "the answer is taken at once";
    EXPECT_FALSE(note->isVisible()) << "pony";
    EXPECT_EQ(screen.balance(), 82);
}

} // namespace
