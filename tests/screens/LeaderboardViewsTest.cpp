#include "GameCenterIds.h"
#include "LeaderboardWaits.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TitleScreenHarness.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(LeaderboardViewsTest, SigningInThroughTheFormMakesTheClientAvailable)
{
    for (const bool underage : {false, true}) {
        SCOPED_TRACE(underage ? "underage" : "not underage");
        TitleScreenHarness screen;
        const LogCapture log;
        screen.open();
        QWidget *form = screen.overlay();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QStringLiteral("signInView"));
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("Authentication controller presented")));
        EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Unavailable"));

        screen.window->activateWindow();
        auto *name = form->findChild<QLineEdit *>(QStringLiteral("signInName"));
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("Grace"));
        if (underage)
            QTest::mouseClick(form->findChild<QCheckBox *>(QStringLiteral("signInUnderage")), Qt::LeftButton,
                              {}, QPoint(8, 8));
        ASSERT_TRUE(screen.tap(QStringLiteral("Sign In")));

        EXPECT_TRUE(screen.leaderboard->isAvailable());
        EXPECT_EQ(screen.leaderboard->localPlayer()->isUnderage, underage);
        EXPECT_EQ(screen.overlay(), nullptr);
        EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Available"));
        EXPECT_EQ(screen.text(QStringLiteral("playerName")), QStringLiteral("Grace"));
        EXPECT_EQ(screen.text(QStringLiteral("playerStatus")),
                  underage ? QStringLiteral("Player is underage")
                           : QStringLiteral("Player is not underage and is signed-in"));
    }
}

// The form waits for the service's answer; a refusal is shown in the
// service's words and the form stays for another try.
TEST(LeaderboardViewsTest, ARefusedSignInSaysWhyAndTheFormStays)
{
    TitleScreenHarness screen;
    screen.open();
    QWidget *form = screen.overlay();
    ASSERT_NE(form, nullptr);
    screen.window->activateWindow();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("signInName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Grace"));
    auto *group = form->findChild<QLineEdit *>(QStringLiteral("signInGroupCode"));
    ASSERT_NE(group, nullptr);
    QTest::mouseClick(group, Qt::LeftButton);
    QTest::keyClicks(group, QStringLiteral("nng-dm7"));
    ASSERT_TRUE(screen.tap(QStringLiteral("Sign In")));

    auto *problem = form->findChild<QLabel *>(QStringLiteral("signInProblem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return problem->isVisible(); }));
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("Groups are kept by a shared leaderboard server")))
        << problem->text().toStdString();
    EXPECT_EQ(screen.overlay(), form);
    EXPECT_FALSE(screen.leaderboard->isAvailable());
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(buttonTitled(form, QStringLiteral("Sign In"))->isEnabled());

    group->clear();
    ASSERT_TRUE(screen.tap(QStringLiteral("Sign In")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.overlay() == nullptr; }));
    EXPECT_TRUE(screen.leaderboard->isAvailable());
}

TEST(LeaderboardViewsTest, SignInNeedsAName)
{
    TitleScreenHarness screen;
    screen.open();
    ASSERT_NE(screen.overlay(), nullptr);
    EXPECT_FALSE(buttonTitled(screen.overlay(), QStringLiteral("Sign In"))->isEnabled());
    QTest::keyClicks(screen.overlay()->findChild<QLineEdit *>(QStringLiteral("signInName")), QStringLiteral("   "));
    EXPECT_FALSE(buttonTitled(screen.overlay(), QStringLiteral("Sign In"))->isEnabled());
}

// Answers the form's file chooser with the path, as a player picking a file would.
void choosePhoto(TitleScreenHarness &screen, const QString &path)
{
    QTest::mouseClick(screen.overlay()->findChild<QPushButton *>(QStringLiteral("signInChoosePhoto")), Qt::LeftButton);
    auto *chooser = screen.window->findChild<QFileDialog *>(QStringLiteral("photoChooser"));
    ASSERT_NE(chooser, nullptr);
    auto *fileName = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    fileName->setText(path);
    QTest::keyClick(fileName, Qt::Key_Return);
    screen.settle();
    EXPECT_EQ(screen.window->findChild<QFileDialog *>(), nullptr);
}

QColor middleOf(const QLabel *picture)
{
    const QImage shown = picture->pixmap().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

TEST(LeaderboardViewsTest, ThePhotoChosenOnTheFormIsTheTitleScreens)
{
    TitleScreenHarness screen;
    screen.open();
    QWidget *form = screen.overlay();
    ASSERT_NE(form, nullptr);
    auto *useInitials = form->findChild<QPushButton *>(QStringLiteral("signInUseInitials"));
    auto *problem = form->findChild<QLabel *>(QStringLiteral("signInProblem"));

    const QString notAPicture = screen.profile.file(QStringLiteral("holiday.png"));
    QFile garbage(notAPicture);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("these bytes are no picture");
    garbage.close();
    choosePhoto(screen, notAPicture);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_FALSE(useInitials->isVisible());

    QImage green(300, 500, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    const QString picture = screen.profile.file(QStringLiteral("me.png"));
    ASSERT_TRUE(green.save(picture));
    choosePhoto(screen, picture);
    EXPECT_FALSE(problem->isVisible());
    EXPECT_TRUE(useInitials->isVisible());
    EXPECT_EQ(middleOf(form->findChild<QLabel *>(QStringLiteral("signInAvatar"))), QColor(Qt::darkGreen));

    QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("signInName")), QStringLiteral("Grace"));
    ASSERT_TRUE(screen.tap(QStringLiteral("Sign In")));
    screen.settle();
    EXPECT_EQ(middleOf(screen.title->findChild<QLabel *>(QStringLiteral("playerPicture"))), QColor(Qt::darkGreen));
}

TEST(LeaderboardViewsTest, ADeclinedSignInIsNotOfferedAgainInThisRun)
{
    TitleScreenHarness screen;
    screen.open();
    ASSERT_TRUE(screen.tap(QStringLiteral("Not Now")));
    EXPECT_EQ(screen.overlay(), nullptr);

    // What every story screen does as it loads.
    for (int story = 0; story < 3; ++story) {
        EXPECT_FALSE(screen.leaderboard->checkAvailability());
        screen.settle();
        EXPECT_EQ(screen.overlay(), nullptr);
    }
    EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Unavailable"));
}

// Each line of a board as the player reads it: rank, name and score.
QStringList boardLines(QWidget *view, const QString &leaderboardId)
{
    QStringList lines;
    for (const QWidget *line : view->findChild<QWidget *>(leaderboardId)->findChildren<QWidget *>(
             QStringLiteral("leaderboardEntry"))) {
        QStringList words;
        for (const QLabel *label : line->findChildren<QLabel *>())
            words.append(label->text());
        lines.append(words.join(QLatin1Char(' ')) + (line->property("own").toBool() ? QStringLiteral(" *") : QString()));
    }
    return lines;
}

TEST(LeaderboardViewsTest, TheLeaderboardsShowEveryPlayerTheServiceKnowsBestFirst)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Grace")));
    screen.leaderboard->reportScore(12, GameCenterIds::playerScoresLeaderboard, 0);
    screen.leaderboard->reportScore(4, GameCenterIds::highScoresLeaderboard, 1);
    screen.leaderboard->signOut();
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    for (const int score : {2, 3, 7})
        screen.leaderboard->reportScore(score, GameCenterIds::highScoresLeaderboard, 1);
    screen.leaderboard->reportScore(7, GameCenterIds::playerScoresLeaderboard, 0);
    ASSERT_TRUE(waitForReports(*screen.leaderboard));
    screen.open();

    screen.click(QStringLiteral("showLeaderboardButton"));
    QWidget *view = screen.overlay();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("leaderboardsView"));
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), QStringLiteral("Displayed GameCenter Leaderboards."));
    EXPECT_EQ(boardLines(view, GameCenterIds::highScoresLeaderboard),
              QStringList({QStringLiteral("1 Ada (you) 7 *"), QStringLiteral("2 Grace 4")}));
    EXPECT_EQ(boardLines(view, GameCenterIds::playerScoresLeaderboard),
              QStringList({QStringLiteral("1 Grace 12"), QStringLiteral("2 Ada (you) 7 *")}));
    // The card grew to hold the boards once they came in.
    const QWidget *card = view->findChild<QWidget *>(QStringLiteral("leaderboardDone"))->parentWidget();
    EXPECT_GE(card->height(), card->sizeHint().height());

    ASSERT_TRUE(screen.tap(QStringLiteral("Done")));
    EXPECT_EQ(screen.overlay(), nullptr);
}

TEST(LeaderboardViewsTest, ABoardThatCannotBeLoadedSaysWhy)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.leaderboard->reportScore(7, GameCenterIds::playerScoresLeaderboard, 0);
    screen.service->setReachable(false);
    screen.open();
    screen.tap(QStringLiteral("OK"));

    screen.click(QStringLiteral("showLeaderboardButton"));
    QWidget *view = screen.overlay();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->objectName(), QStringLiteral("leaderboardsView"));
    EXPECT_TRUE(boardLines(view, GameCenterIds::playerScoresLeaderboard).isEmpty());
    EXPECT_EQ(view->findChild<QWidget *>(GameCenterIds::playerScoresLeaderboard)
                  ->findChild<QLabel *>(QStringLiteral("leaderboardNote"))
                  ->text(),
              LeaderboardError::offlineDomain());
}

TEST(LeaderboardViewsTest, TheAchievementsShowTheProgressUntilDone)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.leaderboard->reportAchievement(GameCenterIds::fiveStoriesAchievement, 40.0, false);
    screen.open();

    screen.click(QStringLiteral("showAchievementsButton"));
    ASSERT_NE(screen.overlay(), nullptr);
    EXPECT_EQ(screen.overlay()->objectName(), QStringLiteral("achievementsView"));
    EXPECT_EQ(screen.overlay()->findChild<QLabel *>(GameCenterIds::fiveStoriesAchievement)->text(),
              QStringLiteral("40%"));
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), QStringLiteral("Displayed GameCenter Achievements."));

    ASSERT_TRUE(screen.tap(QStringLiteral("Done")));
    EXPECT_EQ(screen.overlay(), nullptr);
}

} // namespace
