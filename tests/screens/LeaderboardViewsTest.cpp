#include "AnsweredService.h"
#include "GameCenterIds.h"
#include "LeaderboardWaits.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "RemoteLeaderboardService.h"
#include "RunningServer.h"
#include "SheetOverlay.h"
#include "TitleScreenHarness.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimeZone>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(LeaderboardViewsTest, SigningInThroughTheFormMakesTheClientAvailable)
{
    // The harness is built inside the loop, so the second pass gets its own profile and client and
    // meets the form again instead of the first pass's signed-in player.
    for (const bool underage : {false, true}) {
        SCOPED_TRACE(underage ? "underage" : "not underage");
        TitleScreenHarness screen;
        // The capture has to exist before open(), because the line checked below is logged while
        // the window comes up.
        const LogCapture log;
        screen.open();
        QWidget *form = screen.overlay();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QStringLiteral("signInView"));
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("Authentication controller presented")));
        EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Unavailable"));

        // Keyboard focus in Qt belongs to the active window, so the window is activated before the
        // name field is clicked and typed into.
        screen.window->activateWindow();
        auto *name = form->findChild<QLineEdit *>(QStringLiteral("signInName"));
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("Grace"));
        // Without a position QTest clicks the centre of a widget, but a QCheckBox reacts only over
        // its indicator and label. In a box stretched wider than its text the centre could miss,
        // so the click goes to (8, 8), close to the left edge.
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

// The sign-in form the title offers, with the name typed into it as a
// player types it; null when no form showed.
QWidget *signInFormWithName(TitleScreenHarness &screen, const QString &typed)
{
    screen.open();
    QWidget *form = screen.overlay();
    if (!form)
        return nullptr;
    screen.window->activateWindow();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("signInName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, typed);
    return form;
}

// The form waits for the service's answer; a refusal is shown in the
// service's words and the form stays for another try.
TEST(LeaderboardViewsTest, ARefusedSignInSaysWhyAndTheFormStays)
{
    TitleScreenHarness screen;
    QWidget *form = signInFormWithName(screen, QStringLiteral("Grace"));
    ASSERT_NE(form, nullptr);
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("signInName"));
    auto *group = form->findChild<QLineEdit *>(QStringLiteral("signInGroupCode"));
    ASSERT_NE(group, nullptr);
    QTest::mouseClick(group, Qt::LeftButton);
    QTest::keyClicks(group, QStringLiteral("nng-dm7"));
    ASSERT_TRUE(screen.tap(QStringLiteral("Sign In")));

    auto *problem = form->findChild<QLabel *>(QStringLiteral("signInProblem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return problem->isVisible(); }));
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("Groups need a shared leaderboard server.")))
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

// Return in either field signs in, and only that: the focus stays in the
// field while the form waits, so the key presses no other button of it.
TEST(LeaderboardViewsTest, ReturnInAFieldOfTheFormSignsInAndPressesNothingElse)
{
    for (const char *field : {"signInName", "signInGroupCode"}) {
        TitleScreenHarness screen;
        QWidget *form = signInFormWithName(screen, QStringLiteral("Grace"));
        ASSERT_NE(form, nullptr);
        auto *typedIn = form->findChild<QLineEdit *>(QLatin1String(field));
        QTest::mouseClick(typedIn, Qt::LeftButton);
        QTest::keyClick(typedIn, Qt::Key_Return);
        EXPECT_EQ(screen.window->findChild<QFileDialog *>(), nullptr) << field;
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.overlay() == nullptr; })) << field;
        EXPECT_TRUE(screen.leaderboard->isAvailable()) << field;
        EXPECT_EQ(screen.window->findChild<QFileDialog *>(), nullptr) << field;
    }
}

TEST(LeaderboardViewsTest, SignInNeedsAName)
{
    TitleScreenHarness screen;
    screen.open();
    ASSERT_NE(screen.overlay(), nullptr);
    EXPECT_FALSE(buttonTitled(screen.overlay(), QStringLiteral("Sign In"))->isEnabled());
    // Three spaces make the field non-empty, so a button that stays disabled shows that blank text
    // does not count as a name.
    QTest::keyClicks(screen.overlay()->findChild<QLineEdit *>(QStringLiteral("signInName")), QStringLiteral("   "));
    EXPECT_FALSE(buttonTitled(screen.overlay(), QStringLiteral("Sign In"))->isEnabled());
}

// Answers the form's file chooser with the path, as a player picking a file would.
void choosePhoto(TitleScreenHarness &screen, const QString &path)
{
    QTest::mouseClick(screen.overlay()->findChild<QPushButton *>(QStringLiteral("signInChoosePhoto")), Qt::LeftButton);
    auto *chooser = screen.window->findChild<QFileDialog *>(QStringLiteral("photoChooser"));
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on with its
    // next line.
    ASSERT_NE(chooser, nullptr);
    // This is the object name Qt gives the line edit in its own, non-native file dialog. A native
    // dialog has no such child, and the lookup would give null.
    auto *fileName = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    fileName->setText(path);
    QTest::keyClick(fileName, Qt::Key_Return);
    screen.settle();
    EXPECT_EQ(screen.window->findChild<QFileDialog *>(), nullptr);
}

// Samples only the centre pixel, which is enough for a photo of one colour however the label
// scaled or cropped it. The coordinates come from the converted image, so the screen's pixel ratio
// does not matter: an image 80 wide is read at column 40. With no pixmap the colour is invalid and
// equals no real one.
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

    // The name ends in .png while the content is plain text, so the form can only turn it down by
    // looking at the content.
    const QString notAPicture = screen.profile.file(QStringLiteral("holiday.png"));
    QFile garbage(notAPicture);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("these bytes are no picture");
    // Closing flushes the bytes to disk before the form reads the file by its path.
    garbage.close();
    choosePhoto(screen, notAPicture);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_FALSE(useInitials->isVisible());

    // A portrait picture, not a square one, so fitting it to the avatar takes some scaling or
    // cropping; the middle is green either way.
    QImage green(300, 500, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    const QString picture = screen.profile.file(QStringLiteral("me.png"));
    ASSERT_TRUE(green.save(picture));
    // The good photo follows the bad one on the same form, so the earlier problem message has to
    // disappear again.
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
        // Each call must report unavailable and must not bring the form back, even after the event
        // loop has run.
        EXPECT_FALSE(screen.leaderboard->checkAvailability());
        screen.settle();
        EXPECT_EQ(screen.overlay(), nullptr);
    }
    EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Unavailable"));
}

// A line of a board as the player reads it: rank, name and score, starred
// when it is the player's own.
QString lineText(const QWidget *line)
{
    QStringList words;
    for (const QLabel *label : line->findChildren<QLabel *>())
        words.append(label->text());
    return words.join(QLatin1Char(' ')) + (line->property("own").toBool() ? QStringLiteral(" *") : QString());
}

// Each line of a board, top to bottom.
QStringList boardLines(QWidget *view, const QString &leaderboardId)
{
    QStringList lines;
    for (const QWidget *line : view->findChild<QWidget *>(leaderboardId)->findChildren<QWidget *>(
             QStringLiteral("leaderboardEntry")))
        lines.append(lineText(line));
    return lines;
}

// Waits until no board of the view says it is loading; false when one
// still does.
bool boardsLoaded(const QWidget *view)
{
    return QTest::qWaitFor(
        [view] {
            const QList<QLabel *> notes = view->findChildren<QLabel *>(QStringLiteral("leaderboardNote"));
            return std::none_of(notes.cbegin(), notes.cend(),
                                [](const QLabel *note) { return note->text() == QStringLiteral("Loading…"); });
        },
        60000);
}

// The Leaderboards view opened from the title as a player opens it, once
// every board has loaded; null when it did not show or did not load.
QWidget *openLeaderboards(TitleScreenHarness &screen)
{
    screen.click(QStringLiteral("showLeaderboardButton"));
    QWidget *view = screen.overlay();
    return view && boardsLoaded(view) ? view : nullptr;
}

// Presses Tab, as a player does, from the focus (or the view when nothing
// has it) until the focus is on a widget that `wanted` picks; null after 20
// presses.
template <class Wanted>
QWidget *tabUntil(QWidget *view, Wanted wanted)
{
    for (int presses = 0; presses < 20; ++presses) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Tab);
        if (QWidget *focus = QApplication::focusWidget(); focus && wanted(focus))
            return focus;
    }
    return nullptr;
}

// The player signed in, and their score on the board reported and kept.
bool signedInWithScore(TitleScreenHarness &screen, const QString &name, const QString &leaderboardId, qint32 score)
{
    if (!signInAndWait(*screen.leaderboard, name))
        return false;
    screen.leaderboard->reportScore(score, leaderboardId, 0);
    return waitForReports(*screen.leaderboard);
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

    QWidget *view = openLeaderboards(screen);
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

    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->objectName(), QStringLiteral("leaderboardsView"));
    EXPECT_TRUE(boardLines(view, GameCenterIds::playerScoresLeaderboard).isEmpty());
    EXPECT_EQ(view->findChild<QWidget *>(GameCenterIds::playerScoresLeaderboard)
                  ->findChild<QLabel *>(QStringLiteral("leaderboardNote"))
                  ->text(),
              LeaderboardError::offlineDomain());
}

// Another player of this profile, with a score reported days ago (0: now).
QString seedPlayer(TitleScreenHarness &screen, const QString &name, const QString &leaderboardId, qint64 value,
                   int daysAgo = 0)
{
    AnsweredService service(*screen.service);
    const auto player = service.authenticate(name, false);
    EXPECT_TRUE(player.isOk());
    EXPECT_FALSE(service.submitScore(
        {leaderboardId, value, player.value.playerId, QDateTime::currentDateTimeUtc().addDays(-daysAgo)}));
    return player.value.playerId;
}

// The board as the player reads it, top to bottom: each line's rank, name
// and score (the own line starred), and "⋯" where lines are left out; or
// its note when it shows none.
QStringList shownBoard(QWidget *view, const QString &leaderboardId)
{
    QWidget *board = view->findChild<QWidget *>(leaderboardId);
    if (auto *note = board->findChild<QLabel *>(QStringLiteral("leaderboardNote")))
        return {note->text()};
    QStringList shown;
    for (QWidget *part : board->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (part->objectName() == QStringLiteral("leaderboardGap"))
            shown.append(QStringLiteral("⋯"));
        else if (part->objectName() == QStringLiteral("leaderboardEntry"))
            shown.append(lineText(part));
    }
    return shown;
}

QPushButton *segment(QWidget *view, const QString &title)
{
    QPushButton *button = buttonTitled(view, title);
    EXPECT_TRUE(button && button->isCheckable()) << title.toStdString();
    return button;
}

// Whether the day before today (UTC) is in this week, which starts on Monday.
bool yesterdayIsThisWeek()
{
    return QDateTime::currentDateTimeUtc().date().dayOfWeek() != Qt::Monday;
}

TEST(LeaderboardViewsTest, EachPeriodShowsTheScoresOfThatPeriod)
{
    TitleScreenHarness screen;
    const QString board = GameCenterIds::playerScoresLeaderboard;
    seedPlayer(screen, QStringLiteral("Grace"), board, 30, 400);
    seedPlayer(screen, QStringLiteral("Linus"), board, 20, 1);
    ASSERT_TRUE(signedInWithScore(screen, QStringLiteral("Ada"), board, 10));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);

    // It opens on all time, among everyone.
    EXPECT_TRUE(segment(view, QStringLiteral("All Time"))->isChecked());
    EXPECT_TRUE(segment(view, QStringLiteral("Everyone"))->isChecked());
    const QStringList allTime{QStringLiteral("1 Grace 30"), QStringLiteral("2 Linus 20"),
                              QStringLiteral("3 Ada (you) 10 *")};
    EXPECT_EQ(shownBoard(view, board), allTime);

    struct PeriodCase
    {
        const char *segment;
        QStringList lines;
    };
    const QStringList thisWeek = yesterdayIsThisWeek()
                                   ? QStringList{QStringLiteral("1 Linus 20"), QStringLiteral("2 Ada (you) 10 *")}
                                   : QStringList{QStringLiteral("1 Ada (you) 10 *")};
    for (const PeriodCase &c : {PeriodCase{"This Week", thisWeek},
                                PeriodCase{"Today", {QStringLiteral("1 Ada (you) 10 *")}},
                                PeriodCase{"All Time", allTime}}) {
        SCOPED_TRACE(c.segment);
        QTest::mouseClick(segment(view, QString::fromLatin1(c.segment)), Qt::LeftButton);
        // Until the service answers.
        EXPECT_EQ(shownBoard(view, board), QStringList{QStringLiteral("Loading…")});
        ASSERT_TRUE(boardsLoaded(view));
        EXPECT_TRUE(segment(view, QString::fromLatin1(c.segment))->isChecked());
        EXPECT_EQ(shownBoard(view, board), c.lines);
        // Nobody scored on the other board in any period.
        EXPECT_EQ(shownBoard(view, GameCenterIds::highScoresLeaderboard), QStringList{QStringLiteral("No scores yet.")});
    }
}

TEST(LeaderboardViewsTest, TheChoicesAreMadeWithTheKeys)
{
    TitleScreenHarness screen;
    const QString board = GameCenterIds::playerScoresLeaderboard;
    seedPlayer(screen, QStringLiteral("Grace"), board, 30, 400);
    ASSERT_TRUE(signedInWithScore(screen, QStringLiteral("Ada"), board, 10));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    screen.window->activateWindow();

    // Tab reaches each choice, under its own name, and Space chooses it.
    const auto tabTo = [&](const QString &title) {
        return qobject_cast<QPushButton *>(tabUntil(view, [&](QWidget *focus) {
            const auto *button = qobject_cast<QPushButton *>(focus);
            return button && button->text() == title;
        }));
    };
    QPushButton *today = tabTo(QStringLiteral("Today"));
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->accessibleName(), QStringLiteral("Today"));
    QTest::keyClick(today, Qt::Key_Space);
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_TRUE(today->isChecked());
    EXPECT_EQ(shownBoard(view, board), QStringList{QStringLiteral("1 Ada (you) 10 *")});

    QPushButton *myGroup = tabTo(QStringLiteral("My Group"));
    ASSERT_NE(myGroup, nullptr);
    QTest::keyClick(myGroup, Qt::Key_Return);
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_TRUE(myGroup->isChecked());
    // The embedded service keeps no groups.
    EXPECT_EQ(shownBoard(view, board), QStringList{QStringLiteral("You are in no group.")});
    EXPECT_EQ(shownBoard(view, GameCenterIds::highScoresLeaderboard), QStringList{QStringLiteral("You are in no group.")});

    QPushButton *everyone = tabTo(QStringLiteral("Everyone"));
    ASSERT_NE(everyone, nullptr);
    QTest::keyClick(everyone, Qt::Key_Space);
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_EQ(shownBoard(view, board), QStringList{QStringLiteral("1 Ada (you) 10 *")});

    // On to the lines: Return on a challenge asks it, Escape puts it away
    // and hands the keys back.
    QTest::mouseClick(segment(view, QStringLiteral("All Time")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(view));
    QPushButton *challenge = tabTo(QStringLiteral("Challenge"));
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->accessibleName(), QStringLiteral("Challenge Grace"));
    QTest::keyClick(challenge, Qt::Key_Return);
    auto *message = view->findChild<QLineEdit *>(QStringLiteral("challengeMessage"));
    EXPECT_TRUE(message->hasFocus());
    QTest::keyClick(message, Qt::Key_Escape);
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(challenge->hasFocus());
    EXPECT_EQ(screen.overlay(), view);
}

TEST(LeaderboardViewsTest, ThePageAroundThePlayerFollowsTheTop)
{
    TitleScreenHarness screen;
    const QString board = GameCenterIds::highScoresLeaderboard;
    for (int place = 1; place <= 11; ++place)
        seedPlayer(screen, QStringLiteral("P%1").arg(place), board, 200 - 10 * place);
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    // Between P8 (120) and P9 (110): ninth of twelve.
    screen.leaderboard->reportScore(115, board, 0);
    ASSERT_TRUE(waitForReports(*screen.leaderboard));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(shownBoard(view, board),
              QStringList({QStringLiteral("1 P1 190"), QStringLiteral("2 P2 180"), QStringLiteral("3 P3 170"),
                           QStringLiteral("⋯"), QStringLiteral("7 P7 130"), QStringLiteral("8 P8 120"),
                           QStringLiteral("9 Ada (you) 115 *"), QStringLiteral("10 P9 110"),
                           QStringLiteral("11 P10 100")}));

    // The player's own line: bold, tinted, and read out as theirs; it has
    // nobody to challenge.
    QWidget *own = nullptr;
    for (QWidget *line : view->findChild<QWidget *>(board)->findChildren<QWidget *>(QStringLiteral("leaderboardEntry")))
        if (line->property("own").toBool())
            own = line;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->accessibleName(), QStringLiteral("Rank 9, you, Ada, 115"));
    for (const QLabel *label : own->findChildren<QLabel *>())
        EXPECT_TRUE(QFontInfo(label->font()).bold()) << label->text().toStdString();
    EXPECT_FALSE(own->findChild<QPushButton *>()->isVisible());
    const QImage seen = own->grab().toImage();
    EXPECT_EQ(seen.pixelColor(seen.width() - 4, seen.height() / 2), QColor(0xe3, 0xeb, 0xf3));
}

struct ChallengeCase
{
    const char *name;
    qint64 theirs;
    qint64 own;
    // Return in the message sends it, as Send Challenge does.
    bool sendsWithReturn;
    // What they are to beat: something they have not done yet.
    qint64 toBeat;
};

class Challenging : public ::testing::TestWithParam<ChallengeCase>
{
};

TEST_P(Challenging, APlayerShownReceivesTheChallenge)
{
    const ChallengeCase &c = GetParam();
    TitleScreenHarness screen;
    const QString board = GameCenterIds::playerScoresLeaderboard;
    const QString grace = seedPlayer(screen, QStringLiteral("Grace"), board, c.theirs);
    ASSERT_TRUE(signedInWithScore(screen, QStringLiteral("Ada"), board, qint32(c.own)));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    screen.window->activateWindow();

    QPushButton *challenge = nullptr;
    for (QPushButton *button : view->findChild<QWidget *>(board)->findChildren<QPushButton *>())
        if (button->accessibleName() == QStringLiteral("Challenge Grace"))
            challenge = button;
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(challenge->isVisible());
    QTest::mouseClick(challenge, Qt::LeftButton);
    screen.settle();
    const QString question = QStringLiteral("Challenge Grace to beat %1 on Player scores?").arg(c.toBeat);
    ASSERT_EQ(view->findChild<QLabel *>(QStringLiteral("challengePrompt"))->text(), question);
    auto *message = view->findChild<QLineEdit *>(QStringLiteral("challengeMessage"));
    ASSERT_TRUE(message->hasFocus());
    QTest::keyClicks(message, QStringLiteral("Beat that!"));
    if (c.sendsWithReturn)
        QTest::keyClick(message, Qt::Key_Return);
    else
        ASSERT_TRUE(screen.tap(QStringLiteral("Send Challenge")));
    auto *outcome = view->findChild<QLabel *>(QStringLiteral("challengeOutcome"));
    ASSERT_TRUE(QTest::qWaitFor([outcome] { return outcome->isVisible(); }, 60000));

    EXPECT_EQ(screen.overlay(), view);
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(outcome->text(), QStringLiteral("Challenge sent to Grace."));
    EXPECT_TRUE(challenge->hasFocus());
    const auto received = AnsweredService(*screen.service).loadChallenges(grace);
    ASSERT_TRUE(received.isOk());
    ASSERT_EQ(received.value.size(), 1);
    EXPECT_EQ(received.value.first().issuingPlayerName, QStringLiteral("Ada"));
    EXPECT_EQ(received.value.first().subjectId, board);
    EXPECT_EQ(received.value.first().score, c.toBeat);
    EXPECT_EQ(received.value.first().message, QStringLiteral("Beat that!"));
}

INSTANTIATE_TEST_SUITE_P(Scores, Challenging,
                         ::testing::Values(ChallengeCase{"TheyLeadAndAreToBeatTheirOwn", 12, 7, false, 12},
                                           ChallengeCase{"ThePlayerLeadsAndIsToBeBeaten", 12, 20, true, 20}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LeaderboardViewsTest, AChallengeIsWithdrawnWithEscapeOrTellsWhyItDidNotGo)
{
    TitleScreenHarness screen;
    const QString board = GameCenterIds::playerScoresLeaderboard;
    const QString grace = seedPlayer(screen, QStringLiteral("Grace"), board, 12);
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    screen.window->activateWindow();
    const auto challengeGrace = [&] {
        QTest::mouseClick(buttonTitled(view->findChild<QWidget *>(board), QStringLiteral("Challenge")),
                          Qt::LeftButton);
        screen.settle();
        return view->findChild<QLineEdit *>(QStringLiteral("challengeMessage"));
    };

    // Escape puts the question away, and only the question.
    QLineEdit *message = challengeGrace();
    ASSERT_TRUE(message->isVisible());
    QTest::keyClick(message, Qt::Key_Escape);
    screen.settle();
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(screen.overlay(), view);

    // So does another choice of scores, which keeps the keys.
    message = challengeGrace();
    ASSERT_TRUE(message->isVisible());
    QPushButton *today = segment(view, QStringLiteral("Today"));
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_FALSE(message->isVisible());
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_TRUE(today->hasFocus());
    QTest::mouseClick(segment(view, QStringLiteral("All Time")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(view));

    screen.service->setReachable(false);
    message = challengeGrace();
    ASSERT_TRUE(screen.tap(QStringLiteral("Send Challenge")));
    auto *outcome = view->findChild<QLabel *>(QStringLiteral("challengeOutcome"));
    ASSERT_TRUE(QTest::qWaitFor([outcome] { return outcome->isVisible(); }, 60000));
    EXPECT_EQ(outcome->text(), LeaderboardError::offlineDomain());
    screen.service->setReachable(true);
    EXPECT_TRUE(AnsweredService(*screen.service).loadChallenges(grace).value.isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    screen.settle();
    EXPECT_EQ(screen.overlay(), nullptr);
}

TEST(LeaderboardViewsTest, WithNobodySignedInTheBoardsSaySo)
{
    TitleScreenHarness screen;
    screen.open();
    ASSERT_TRUE(screen.tap(QStringLiteral("Not Now")));
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    for (const QString &board : {GameCenterIds::highScoresLeaderboard, GameCenterIds::playerScoresLeaderboard})
        EXPECT_EQ(shownBoard(view, board),
                  QStringList{QStringLiteral("The leaderboard cannot be shown: No player is signed in.")});
    EXPECT_TRUE(view->findChildren<QPushButton *>(QStringLiteral("leaderboardChallenge")).isEmpty());
}

// Games on other machines, through the real server: the group's board shows
// the group alone, and a challenge from it reaches the other player there.
TEST(LeaderboardViewsTest, TheGroupsBoardOfTheServerShowsTheGroup)
{
    QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK();
    const TestRecords records(StorageEngine::Sqlite);
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started());
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"));
    const QString code = server.send("POST", QStringLiteral("/groups"), QByteArray(), bo.token)
                             .json.value(QStringLiteral("groupCode"))
                             .toString();
    ASSERT_FALSE(code.isEmpty());
    const TestPlayer cy = server.newPlayer(QStringLiteral("Cy"));
    const QString board = GameCenterIds::highScoresLeaderboard;
    ASSERT_EQ(server.report(bo, board, 30).status, 200);
    ASSERT_EQ(server.report(cy, board, 20).status, 200);

    TitleScreenHarness screen(DeviceProfile::phone(), [&server](const QString &folder) {
        return std::make_unique<RemoteLeaderboardService>(
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port)), folder);
    });
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada"), false, code));
    screen.leaderboard->reportScore(15, board, 0);
    ASSERT_TRUE(waitForReports(*screen.leaderboard));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownBoard(view, board), QStringList({QStringLiteral("1 Bo 30"), QStringLiteral("2 Cy 20"),
                                                    QStringLiteral("3 Ada (you) 15 *")}));

    QTest::mouseClick(segment(view, QStringLiteral("My Group")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_EQ(shownBoard(view, board), QStringList({QStringLiteral("1 Bo 30"), QStringLiteral("2 Ada (you) 15 *")}));
    EXPECT_EQ(shownBoard(view, GameCenterIds::playerScoresLeaderboard), QStringList{QStringLiteral("No scores yet.")});

    QTest::mouseClick(buttonTitled(view->findChild<QWidget *>(board), QStringLiteral("Challenge")), Qt::LeftButton);
    screen.settle();
    ASSERT_TRUE(screen.tap(QStringLiteral("Send Challenge")));
    auto *outcome = view->findChild<QLabel *>(QStringLiteral("challengeOutcome"));
    ASSERT_TRUE(QTest::qWaitFor([outcome] { return outcome->isVisible(); }, 60000));
    EXPECT_EQ(outcome->text(), QStringLiteral("Challenge sent to Bo."));
    const QJsonArray received =
        server.send("GET", QStringLiteral("/challenges"), QByteArray(), bo.token).json.value(QStringLiteral("challenges")).toArray();
    ASSERT_EQ(received.size(), 1);
    const QJsonObject challenge = received.first().toObject();
    EXPECT_EQ(challenge.value(QStringLiteral("from")).toObject().value(QStringLiteral("displayName")).toString(),
              QStringLiteral("Ada"));
    EXPECT_EQ(challenge.value(QStringLiteral("score")).toInteger(), 30);
    EXPECT_EQ(challenge.value(QStringLiteral("leaderboardId")).toString(), board);
}

// The leaderboards view of a game whose player signed in, on the group's
// boards, with their answers in.
QWidget *openGroupBoards(TitleScreenHarness &screen)
{
    screen.open();
    screen.click(QStringLiteral("showLeaderboardButton"));
    QWidget *view = screen.overlay();
    EXPECT_NE(view, nullptr);
    if (!view || !boardsLoaded(view))
        return nullptr;
    QTest::mouseClick(segment(view, QStringLiteral("My Group")), Qt::LeftButton);
    return boardsLoaded(view) ? view : nullptr;
}

// What the group's form told, once it has, and the boards it changed are in.
QString groupOutcome(QWidget *view)
{
    auto *outcome = view->findChild<QLabel *>(QStringLiteral("groupOutcome"));
    if (!QTest::qWaitFor([outcome] { return outcome->isVisible(); }, 60000) || !boardsLoaded(view))
        return {};
    return outcome->text();
}

// Types the code into the view's field and joins with Return.
QString joinWithCode(QWidget *view, const QString &code)
{
    auto *field = view->findChild<QLineEdit *>(QStringLiteral("groupCodeField"));
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
    return groupOutcome(view);
}

// Two games on one server: one player starts a group in the view and tells
// the other its code, which the other types into theirs; a wrong code is
// refused in the server's words. Each one's group boards then show both.
TEST(LeaderboardViewsTest, APlayerStartsAGroupInTheViewAndAnotherJoinsItWithItsCode)
{
    QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK();
    const TestRecords records(StorageEngine::Sqlite);
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started());
    const auto remote = [&server](const QString &folder) {
        return std::make_unique<RemoteLeaderboardService>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port)),
                                                          folder);
    };
    const QString board = GameCenterIds::highScoresLeaderboard;
    const TestPlayer outsider = server.newPlayer(QStringLiteral("Cy"));
    ASSERT_EQ(server.report(outsider, board, 50).status, 200);

    TitleScreenHarness ada(DeviceProfile::phone(), remote);
    ASSERT_TRUE(signInAndWait(*ada.leaderboard, QStringLiteral("Ada")));
    ada.leaderboard->reportScore(15, board, 0);
    ASSERT_TRUE(waitForReports(*ada.leaderboard));
    QWidget *adaView = openGroupBoards(ada);
    ASSERT_NE(adaView, nullptr);
    EXPECT_EQ(shownBoard(adaView, board), QStringList{QStringLiteral("You are in no group.")});
    ada.window->activateWindow();
    ASSERT_TRUE(ada.tap(QStringLiteral("Start a Group")));
    const QString started = groupOutcome(adaView);
    // The button went with the offer; the keys stay on the group's boards.
    EXPECT_TRUE(segment(adaView, QStringLiteral("My Group"))->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("^Your group's code is ([A-Z2-9]{6})\\. Give it to your family or class\\.$"))
            .match(started);
    ASSERT_TRUE(told.hasMatch()) << started.toStdString();
    const QString code = told.captured(1);
    EXPECT_EQ(ada.leaderboard->localPlayer()->groupCode, code);
    EXPECT_EQ(shownBoard(adaView, board), QStringList{QStringLiteral("1 Ada (you) 15 *")});
    auto *adaGroup = adaView->findChild<QLabel *>(QStringLiteral("groupMember"));
    EXPECT_TRUE(adaGroup->isVisible());
    EXPECT_EQ(adaGroup->text(), QStringLiteral("Group %1").arg(code));
    EXPECT_FALSE(adaView->findChild<QLineEdit *>(QStringLiteral("groupCodeField"))->isVisible());

    TitleScreenHarness bo(DeviceProfile::pad(), remote);
    ASSERT_TRUE(signInAndWait(*bo.leaderboard, QStringLiteral("Bo")));
    bo.leaderboard->reportScore(30, board, 0);
    ASSERT_TRUE(waitForReports(*bo.leaderboard));
    QWidget *boView = openGroupBoards(bo);
    ASSERT_NE(boView, nullptr);
    bo.window->activateWindow();
    EXPECT_EQ(joinWithCode(boView, QStringLiteral("ZZZZZZ")), QStringLiteral("No group joined: No group has that join code."));
    EXPECT_TRUE(bo.leaderboard->localPlayer()->groupCode.isEmpty());
    EXPECT_EQ(shownBoard(boView, board), QStringList{QStringLiteral("You are in no group.")});
    // As a player reads it out: in lower case, with a dash.
    EXPECT_EQ(joinWithCode(boView, code.toLower().insert(3, QLatin1Char('-'))),
              QStringLiteral("You joined group %1.").arg(code));
    EXPECT_EQ(bo.leaderboard->localPlayer()->groupCode, code);
    EXPECT_EQ(shownBoard(boView, board), QStringList({QStringLiteral("1 Bo (you) 30 *"), QStringLiteral("2 Ada 15")}));
    EXPECT_EQ(boView->findChild<QLabel *>(QStringLiteral("groupMember"))->text(), QStringLiteral("Group %1").arg(code));

    QTest::mouseClick(segment(adaView, QStringLiteral("Everyone")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(adaView));
    QTest::mouseClick(segment(adaView, QStringLiteral("My Group")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(adaView));
    EXPECT_EQ(shownBoard(adaView, board), QStringList({QStringLiteral("1 Bo 30"), QStringLiteral("2 Ada (you) 15 *")}));
    EXPECT_TRUE(adaGroup->isVisible());
}

// The game's own service keeps no groups: the form is reached with the keys
// and says so when asked, and Escape still puts the view away.
TEST(LeaderboardViewsTest, WithoutAServerTheGroupFormSaysGroupsNeedOne)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    QWidget *view = openGroupBoards(screen);
    ASSERT_NE(view, nullptr);
    screen.window->activateWindow();
    const auto tabTo = [&](const QString &accessibleName) {
        return tabUntil(view, [&](QWidget *focus) { return focus->accessibleName() == accessibleName; });
    };

    QWidget *start = tabTo(QStringLiteral("Start a Group"));
    ASSERT_NE(start, nullptr);
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(groupOutcome(view), QStringLiteral("No group started: Groups need a shared leaderboard server."));

    QWidget *field = tabTo(QStringLiteral("Group code"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("K7M2QX"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([view] {
        return view->findChild<QLabel *>(QStringLiteral("groupOutcome"))->text().startsWith(QStringLiteral("No group joined"));
    }, 60000));
    EXPECT_EQ(groupOutcome(view), QStringLiteral("No group joined: Groups need a shared leaderboard server."));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(screen.overlay(), view);
    EXPECT_TRUE(screen.leaderboard->localPlayer()->groupCode.isEmpty());

    // Everyone's boards have no group form.
    QTest::mouseClick(segment(view, QStringLiteral("Everyone")), Qt::LeftButton);
    ASSERT_TRUE(boardsLoaded(view));
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("groupForm"))->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    screen.settle();
    EXPECT_EQ(screen.overlay(), nullptr);
}

struct DeviceCase
{
    const char *name;
    DeviceProfile device;
};

class LeaderboardsOnDevice : public ::testing::TestWithParam<DeviceCase>
{
};

// Nothing sticks out of what holds it and nothing lies over its neighbour:
// one-line texts are as wide as they read (names may end in an ellipsis),
// wrapped ones as tall, and the parts of a line stand side by side.
void expectWhole(const QWidget *card)
{
    for (const QLabel *label : card->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(card) || label->text().isEmpty() || label->inherits("ElidedLabel"))
            continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    for (const QPushButton *button : card->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(card))
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
        EXPECT_GE(button->height(), button->fontMetrics().height());
    }
    for (const QWidget *line : card->findChildren<QWidget *>(QStringLiteral("leaderboardEntry"))) {
        int right = -1;
        for (const QWidget *part : line->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisibleTo(card))
                continue;
            EXPECT_GT(part->x(), right);
            right = part->geometry().right();
            EXPECT_LE(right, line->width());
        }
    }
}

TEST_P(LeaderboardsOnDevice, TheCardFitsTheWindowWithEveryPartWhole)
{
    TitleScreenHarness screen(GetParam().device);
    for (const QString &board : {GameCenterIds::highScoresLeaderboard, GameCenterIds::playerScoresLeaderboard}) {
        for (int place = 1; place <= 11; ++place)
            seedPlayer(screen, place == 3 ? QStringLiteral("Margaret Hamilton-Whitfield") : QStringLiteral("P%1").arg(place),
                       board, 2000000000 - place);
    }
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.leaderboard->reportScore(5, GameCenterIds::playerScoresLeaderboard, 0);
    ASSERT_TRUE(waitForReports(*screen.leaderboard));
    screen.open();
    QWidget *view = openLeaderboards(screen);
    ASSERT_NE(view, nullptr);
    const QWidget *card = view->findChild<QWidget *>(QStringLiteral("leaderboardDone"))->parentWidget();
    const QRect window = view->rect();

    for (const bool asking : {false, true}) {
        SCOPED_TRACE(asking ? "asking to challenge" : "showing the boards");
        if (asking) {
            QTest::mouseClick(buttonTitled(view->findChild<QWidget *>(GameCenterIds::playerScoresLeaderboard),
                                           QStringLiteral("Challenge")),
                              Qt::LeftButton);
            screen.settle();
        }
        // Where it rests once it has slid in; it has its size already.
        const QRect placed = static_cast<SheetOverlay *>(view)->restingCardGeometry();
        EXPECT_EQ(placed.size(), card->size());
        EXPECT_TRUE(window.contains(placed));
        // As tall as the window lets it be, with the boards scrolling inside.
        EXPECT_GE(placed.height(), window.height() - 2 * SheetOverlay::margin);
        const auto *boards = view->findChild<QScrollArea *>();
        EXPECT_LT(boards->viewport()->height(), boards->widget()->height());
        expectWhole(card);
    }
}

// The group's form, with what it told, fits the card as the boards do.
TEST_P(LeaderboardsOnDevice, TheGroupFormFitsTheCardWithEveryPartWhole)
{
    TitleScreenHarness screen(GetParam().device);
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    QWidget *view = openGroupBoards(screen);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(screen.tap(QStringLiteral("Start a Group")));
    ASSERT_FALSE(groupOutcome(view).isEmpty());
    screen.settle();
    const QWidget *card = view->findChild<QWidget *>(QStringLiteral("leaderboardDone"))->parentWidget();
    const QRect placed = static_cast<SheetOverlay *>(view)->restingCardGeometry();
    EXPECT_EQ(placed.size(), card->size());
    EXPECT_TRUE(view->rect().contains(placed));
    EXPECT_GE(card->height(), card->heightForWidth(card->width()));
    const auto *form = view->findChild<QWidget *>(QStringLiteral("groupForm"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_GE(form->height(), form->heightForWidth(form->width()));
    const auto *field = form->findChild<QLineEdit *>(QStringLiteral("groupCodeField"));
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->placeholderText()));
    expectWhole(card);
}

INSTANTIATE_TEST_SUITE_P(Devices, LeaderboardsOnDevice,
                         ::testing::Values(DeviceCase{"Phone", DeviceProfile::phone()},
                                           DeviceCase{"Pad", DeviceProfile::pad()}),
                         [](const auto &info) { return std::string(info.param.name); });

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
