#include "StoryScreenHarness.h"

#include "SolveView.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class HintPurchase : public ::testing::Test
{
protected:
    // Pack "play" story 0: blank 1 answers "cat".
    void openSolveViewOnCat(qint32 balance)
    {
        screen.store.setInteger(SettingsKeys::userMoney, balance);
        screen.open(1, 0);
        reopenSolveView();
    }
    void reopenSolveView()
    {
        screen.type(1, QString());
        screen.click(QStringLiteral("solveButton"));
    }
    SolveView *solveView() const { return screen.child<SolveView>(QStringLiteral("topView")); }
    QString boxes() const
    {
        QString shown;
        for (int tag = 22; tag <= 24; ++tag) {
            QLabel *box = solveView()->letterBox(tag);
            shown += box ? (box->text().isEmpty() ? QStringLiteral("_") : box->text()) : QStringLiteral("-");
        }
        return shown;
    }

    StoryScreenHarness screen{fixturePath(QStringLiteral("play"))};
};

TEST_F(HintPurchase, ABoughtLetterIsShownAgainWhenTheViewReopensAndTheNextFollowsIt)
{
    openSolveViewOnCat(80);
    EXPECT_EQ(boxes(), QStringLiteral("___"));
    screen.click(QStringLiteral("solveLetterButton"));
    EXPECT_EQ(boxes(), QStringLiteral("c__"));
    EXPECT_EQ(screen.balance(), 60);
    EXPECT_EQ(screen.child<QPushButton>(QStringLiteral("moneyLabel2"))->text().trimmed(), QStringLiteral("60"));

    screen.click(QStringLiteral("closeSolveButton"));
    reopenSolveView();
    EXPECT_EQ(boxes(), QStringLiteral("c__"));
    screen.click(QStringLiteral("solveLetterButton"));
    EXPECT_EQ(boxes(), QStringLiteral("ca_"));
    EXPECT_EQ(screen.balance(), 40);
    EXPECT_TRUE(screen.store.stringForKey(QStringLiteral("story1page0word1letter1")).has_value());
}

TEST_F(HintPurchase, TheLastLetterFillsInTheBlankAndRecordsIt)
{
    openSolveViewOnCat(80);
    for (int letter = 0; letter < 3; ++letter)
        screen.click(QStringLiteral("solveLetterButton"));

    EXPECT_FALSE(solveView()->isVisible());
    EXPECT_EQ(solveView()->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^letterBox"))).size(), 0);
    EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("cat"));
    EXPECT_FALSE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.balance(), 22);
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::userScore), 1);
    EXPECT_TRUE(screen.store.boolForKey(SettingsKeys::progressKey(1, 0, 1)));
}

struct WholeWordCase
{
    qint32 balance;
    int lettersFirst;
    qint32 balanceBeforeWord;
    qint32 expectedBalance;
};

class WholeWordPurchase : public HintPurchase, public ::testing::WithParamInterface<WholeWordCase>
{
};

// The whole word costs 52 and its right answer pays 2 back; letters bought
// before are not refunded.
TEST_P(WholeWordPurchase, FillsInTheWordForFiftyNet)
{
    openSolveViewOnCat(GetParam().balance);
    for (int letter = 0; letter < GetParam().lettersFirst; ++letter)
        screen.click(QStringLiteral("solveLetterButton"));
    ASSERT_EQ(screen.balance(), GetParam().balanceBeforeWord);
    screen.click(QStringLiteral("solveEntireWordButton"));

    EXPECT_FALSE(solveView()->isVisible());
    EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("cat"));
    EXPECT_FALSE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.balance(), GetParam().expectedBalance);
    for (int letter = 0; letter < GetParam().lettersFirst; ++letter)
        EXPECT_TRUE(screen.store.stringForKey(QStringLiteral("story1page0word1letter%1").arg(letter)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Balances, WholeWordPurchase,
                         ::testing::Values(WholeWordCase{50, 0, 50, 0}, WholeWordCase{140, 2, 100, 50}));

struct RefusalCase
{
    const char *button;
    qint32 balance;
};

class HintRefusal : public HintPurchase, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(HintRefusal, TooFewCoinsChangeNothing)
{
    openSolveViewOnCat(GetParam().balance);
    screen.click(QString::fromLatin1(GetParam().button));

    EXPECT_EQ(screen.alertTitle(), QStringLiteral("Not Enough Coins"));
    ASSERT_TRUE(screen.tap(QStringLiteral("Close")));
    EXPECT_EQ(screen.balance(), GetParam().balance);
    EXPECT_EQ(boxes(), QStringLiteral("___"));
    EXPECT_TRUE(solveView()->isVisible());
    EXPECT_TRUE(screen.blank(1)->isEnabled());
    EXPECT_FALSE(screen.store.stringForKey(QStringLiteral("story1page0word1letter0")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Balances, HintRefusal,
                         ::testing::Values(RefusalCase{"solveLetterButton", 19},
                                           RefusalCase{"solveEntireWordButton", 49}));

TEST_F(HintPurchase, ALetterHintWithEveryLetterShownReadsNothingPastTheWord)
{
    for (int letter = 0; letter < 3; ++letter) {
        const QString key = QStringLiteral("story1page0word1letter%1").arg(letter);
        screen.store.setString(key, key);
    }
    openSolveViewOnCat(80);
    EXPECT_EQ(boxes(), QStringLiteral("cat"));
    screen.click(QStringLiteral("solveLetterButton"));
    EXPECT_EQ(screen.balance(), 80);
    EXPECT_EQ(boxes(), QStringLiteral("cat"));
}

// Story 1 has 23 blanks: the letter boxes' tags 22 and 23 are also blanks'.
TEST_F(HintPurchase, LetterBoxesAreNeverTakenForBlanksWithTheSameNumber)
{
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 1);
    screen.type(23, QString());
    screen.click(QStringLiteral("solveButton"));
    screen.click(QStringLiteral("solveLetterButton"));
    screen.click(QStringLiteral("solveLetterButton"));

    EXPECT_EQ(solveView()->letterBox(22)->text(), QStringLiteral("w"));
    EXPECT_EQ(solveView()->letterBox(23)->text(), QStringLiteral("w"));
    EXPECT_EQ(screen.blank(22)->text(), QString());
    EXPECT_EQ(screen.blank(23)->text(), QString());
    EXPECT_TRUE(screen.store.stringForKey(QStringLiteral("story1page1word23letter1")).has_value());
}

} // namespace
