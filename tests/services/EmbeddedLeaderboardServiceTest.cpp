/*
 * Checks the embedded leaderboard service on a profile of the test's own, from sign-in and scores
 * to boards, photos, groups and challenges. Most calls go through the answered wrapper, which
 * hands results back as plain values, while the service itself is used to switch reachability or
 * read submitted scores. A second service opened on the same path shows that something was really
 * stored. Tests that need a damaged or older file change it through their own SQLite connection.
 */
#include "AnsweredService.h"
#include "EmbeddedLeaderboardService.h"
#include "InitialsAvatar.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TempProfile.h"
#include "WriteLock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString testBoard = QStringLiteral("board");
// Fixed and in UTC, so that the dates on entries and met challenges can be compared exactly with
// what was submitted.
const QDateTime reportedAt = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

class EmbeddedLeaderboardServiceTest : public ::testing::Test
{
protected:
    // A failed sign-in fails the test without stopping it, because the ASSERT macros cannot be
    // used in a function that returns a value. The caller then still gets whatever value the
    // result holds.
    LeaderboardPlayer signIn(const QString &name, bool isUnderage = false)
    {
        const auto result = answered.authenticate(name, isUnderage);
        EXPECT_TRUE(result.isOk());
        return result.value;
    }

    // An empty optional means success, so any error handed back fails the test.
    void submit(const LeaderboardPlayer &player, qint64 value)
    {
        EXPECT_FALSE(answered.submitScore({testBoard, value, player.playerId, reportedAt}).has_value());
    }

    // Gives 0.0 both for an achievement that is missing and for one that stands at zero. A test
    // that must tell them apart has to look at the loaded list itself.
    double progress(const LeaderboardPlayer &player, const QString &identifier)
    {
        for (const LeaderboardAchievement &achievement : answered.loadAchievements(player.playerId).value)
            if (achievement.identifier == identifier)
                return achievement.percentComplete;
        return 0.0;
    }

    // Runs after each test and so covers the calls made through the fixture's own wrapper. The
    // temporary wrappers some tests put round a second service are not covered.
    void TearDown() override { EXPECT_FALSE(answered.answeredInsideACall()); }

    // The order of these three matters: the service needs the profile's path and the wrapper needs
    // the service. They are destroyed the other way round, so the folder outlives the service that
    // uses it.
    TempProfile profile;
    EmbeddedLeaderboardService service{profile.path()};
    AnsweredService answered{service};
};

TEST_F(EmbeddedLeaderboardServiceTest, SameNameIsSamePlayer)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    EXPECT_FALSE(ada.playerId.isEmpty());
    EXPECT_NE(ada.playerId, grace.playerId);

    // Spaces round the name do not make a new player, and the underage flag of the latest sign-in
    // replaces the earlier one.
    const LeaderboardPlayer again = signIn(QStringLiteral("  Ada "), true);
    EXPECT_EQ(again.playerId, ada.playerId);
    EXPECT_EQ(again.displayName, "Ada");
    EXPECT_TRUE(again.isUnderage);

    // The second service has no memory of the first one's sign-ins, so the same id can only come
    // from the profile.
    EmbeddedLeaderboardService reopened(profile.path());
    EXPECT_EQ(AnsweredService(reopened).authenticate(QStringLiteral("Ada"), false).value.playerId, ada.playerId);
}

TEST_F(EmbeddedLeaderboardServiceTest, NamelessPlayerIsRefused)
{
    // Spaces alone count as no name, and the refusal comes back as an error in the result.
    const auto result = answered.authenticate(QStringLiteral("   "), false);
    ASSERT_FALSE(result.isOk());
    EXPECT_EQ(result.error->domain, LeaderboardError::unavailableDomain());
}

TEST_F(EmbeddedLeaderboardServiceTest, KeepsEverySubmissionInOrder)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    // 5, 2, 9 is neither rising nor falling, so sorting the scores or keeping just the best would
    // give a different list.
    submit(ada, 5);
    submit(ada, 2);
    submit(ada, 9);
    QList<qint64> values;
    for (const LeaderboardScore &score : EmbeddedLeaderboardService(profile.path()).submittedScores(ada.playerId))
        values.append(score.value);
    EXPECT_EQ(values, QList<qint64>({5, 2, 9}));
}

TEST_F(EmbeddedLeaderboardServiceTest, EntriesRankEachPlayersBest)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    const LeaderboardPlayer alan = signIn(QStringLiteral("Alan"));
    submit(ada, 10);
    submit(ada, 30);
    submit(grace, 30);
    submit(alan, 7);
    // Were boards mixed up, this 99 would put Alan first; on the test board he must stay last with
    // 7.
    EXPECT_FALSE(answered.submitScore({QStringLiteral("other"), 99, alan.playerId, reportedAt}).has_value());

    // A request with nothing but a board leaves the rest to its defaults, which must let in scores
    // dated 2024 and so cannot mean today or this week.
    const auto result = answered.loadBoard({testBoard}, grace.playerId);
    ASSERT_TRUE(result.isOk());
    ASSERT_EQ(result.value.size(), 3);
    // Ada's 10 and 30 count as her best, 30, which ties with Grace. Both get rank 1, and Alan gets
    // 3 because the tie uses up rank 2. The last field is true just for Grace, who asked.
    EXPECT_EQ(result.value[0], (LeaderboardEntry{1, ada.playerId, "Ada", 30, reportedAt, false}));
    EXPECT_EQ(result.value[1], (LeaderboardEntry{1, grace.playerId, "Grace", 30, reportedAt, true}));
    EXPECT_EQ(result.value[2], (LeaderboardEntry{3, alan.playerId, "Alan", 7, reportedAt, false}));
}

TEST_F(EmbeddedLeaderboardServiceTest, AchievementsKeepTheHighestAndResetPerPlayer)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    const QString first = QStringLiteral("first");
    // The 10 sent after the 80 must not lower it.
    for (const double percent : {40.0, 80.0, 10.0})
        EXPECT_FALSE(answered.submitAchievement({first, percent, false, ada.playerId, reportedAt}));
    EXPECT_FALSE(answered.submitAchievement({first, 20.0, false, grace.playerId, reportedAt}));
    EXPECT_EQ(progress(ada, first), 80.0);

    // The reset goes by player: Ada's list becomes empty, while Grace keeps her 20 on the same
    // achievement.
    EXPECT_FALSE(answered.resetAchievements(ada.playerId).has_value());
    EXPECT_TRUE(answered.loadAchievements(ada.playerId).value.isEmpty());
    EXPECT_EQ(progress(grace, first), 20.0);
}

TEST_F(EmbeddedLeaderboardServiceTest, OfflineRefusesEverything)
{
    // Signed in while the service can still be reached, so that the calls below carry a known
    // player id and have no other reason to fail.
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    service.setReachable(false);
    EXPECT_FALSE(service.isReachable());

    // Each function reduces its call's answer to an optional error, so calls with different result
    // types can share one loop. The name goes into the failure message.
    const std::vector<std::pair<const char *, std::function<std::optional<LeaderboardError>()>>> calls = {
        {"authenticate", [&] { return answered.authenticate("Grace", false).error; }},
        {"submitScore", [&] { return answered.submitScore({testBoard, 1, ada.playerId, reportedAt}); }},
        {"submitAchievement", [&] { return answered.submitAchievement({"a", 1, false, ada.playerId, reportedAt}); }},
        {"resetAchievements", [&] { return answered.resetAchievements(ada.playerId); }},
        {"loadChallenges", [&] { return answered.loadChallenges(ada.playerId).error; }},
        {"loadBoard", [&] { return answered.loadBoard({testBoard}, ada.playerId).error; }},
        {"joinGroup", [&] { return answered.joinGroup(ada.playerId, "ABCDEF").error; }},
        {"createGroup", [&] { return answered.createGroup(ada.playerId).error; }},
        {"challengePlayer", [&] { return answered.challengePlayer(ada.playerId, "Ada", testBoard, 1, {}); }},
        {"loadAchievements", [&] { return answered.loadAchievements(ada.playerId).error; }},
        {"loadPhoto", [&] { return answered.loadPhoto(ada.playerId).error; }},
    };
    for (const auto &[name, call] : calls) {
        const auto error = call();
        // Must be an ASSERT, since the next line reads the error. The first call that gives none
        // therefore ends the test.
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_EQ(*error, LeaderboardError::offline()) << name;
    }
    // A refused submission must leave no score behind.
    EXPECT_TRUE(service.submittedScores(ada.playerId).isEmpty());
}

TEST_F(EmbeddedLeaderboardServiceTest, WriteThatCannotHappenIsAnError)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    // Holds the service's own file for as long as the test runs, so the score cannot be written.
    // The service is still reachable, which is why the error is the unavailable one and not the
    // offline one.
    WriteLock lock(profile.file(EmbeddedLeaderboardService::fileName()));
    ASSERT_TRUE(lock.isLocked());
    const auto error = answered.submitScore({testBoard, 1, ada.playerId, reportedAt});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, LeaderboardError::unavailableDomain());
}

TEST_F(EmbeddedLeaderboardServiceTest, PhotoOnlyForKnownPlayers)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const auto photo = answered.loadPhoto(ada.playerId);
    ASSERT_TRUE(photo.isOk());
    EXPECT_EQ(photo.value.width(), EmbeddedLeaderboardService::photoSize);
    EXPECT_FALSE(answered.loadPhoto(QStringLiteral("nobody")).isOk());
}

// Red at both ends, blue in the middle square.
QImage widePhoto()
{
    // The middle square of a 400 by 200 picture runs from x 100 to 299, just the part painted
    // blue. Cutting the sides off leaves only blue; squeezing the whole width into a square would
    // leave red in the outer quarters.
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the image is returned.
    QPainter(&photo).fillRect(100, 0, 200, 200, Qt::blue);
    return photo;
}

// A null image has no pixel to give, and Qt then returns an invalid colour, which matches none
// that the tests expect.
QColor middleOf(const QImage &photo)
{
    return photo.pixelColor(photo.width() / 2, photo.height() / 2);
}

TEST_F(EmbeddedLeaderboardServiceTest, ChosenPhotoIsSquaredAndKeptUntilAnotherIsChosen)
{
    const QString adaId = answered.authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId;
    const QImage photo = answered.loadPhoto(adaId).value;
    EXPECT_EQ(photo.size(), QSize(EmbeddedLeaderboardService::photoSize, EmbeddedLeaderboardService::photoSize));
    // So near the corner this pixel is blue only if the sides were cut off, where the centre would
    // be blue either way.
    EXPECT_EQ(photo.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(middleOf(photo), QColor(Qt::blue));

    // Signing in again without a photo must leave the chosen one in place.
    signIn(QStringLiteral("Ada"));
    EmbeddedLeaderboardService reopened(profile.path());
    EXPECT_EQ(middleOf(AnsweredService(reopened).loadPhoto(adaId).value), QColor(Qt::blue));

    // Grace chose nothing, so she gets her initials and not Ada's picture.
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    EXPECT_EQ(answered.loadPhoto(grace.playerId).value,
              InitialsAvatar::render(QStringLiteral("Grace"), EmbeddedLeaderboardService::photoSize));
}

TEST_F(EmbeddedLeaderboardServiceTest, PhotoThatCannotBeReadGivesWayToInitials)
{
    const QString adaId = answered.authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId;
    SqliteConnection file;
    ASSERT_TRUE(file.open(profile.file(EmbeddedLeaderboardService::fileName())));
    // The row stays and only its content changes, so the service finds a photo that it cannot
    // read, which is a different case from finding none.
    ASSERT_TRUE(file.execute("UPDATE player_photo SET png = x'89504e470d0a1a0a00'"));

    // Made before the load, because the message is logged during that call.
    const LogCapture log;
    const auto photo = answered.loadPhoto(adaId);
    ASSERT_TRUE(photo.isOk());
    EXPECT_EQ(photo.value, InitialsAvatar::render(QStringLiteral("Ada"), EmbeddedLeaderboardService::photoSize));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("cannot be read; showing their initials")));
}

TEST_F(EmbeddedLeaderboardServiceTest, FileOfAnEarlierBuildTakesPhotos)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    {
        // Takes the file back to version 1, without the photo table. The block ends the connection
        // before the next service opens the file.
        SqliteConnection file;
        ASSERT_TRUE(file.open(profile.file(EmbeddedLeaderboardService::fileName())));
        ASSERT_TRUE(file.execute("DROP TABLE player_photo; PRAGMA user_version = 1"));
    }
    // Opening must bring the file up to date without losing its players: the photo needs the
    // missing table, and Ada must keep her id.
    EmbeddedLeaderboardService upgraded(profile.path());
    EXPECT_EQ(AnsweredService(upgraded).authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId, ada.playerId);
    EXPECT_EQ(middleOf(AnsweredService(upgraded).loadPhoto(ada.playerId).value), QColor(Qt::blue));
}

TEST_F(EmbeddedLeaderboardServiceTest, NobodyIsChallenged)
{
    // Having no challenges is a success with an empty list, so it can be told from a failed load.
    const auto result = answered.loadChallenges(signIn(QStringLiteral("Ada")).playerId);
    EXPECT_TRUE(result.isOk());
    EXPECT_TRUE(result.value.isEmpty());
}

// Turns each entry into rank, name and an asterisk for the asking player, such as "4 Di*", and
// keeps their order. One comparison then checks ranks, order and mark together.
QStringList namesOn(const QList<LeaderboardEntry> &lines)
{
    QStringList names;
    for (const LeaderboardEntry &line : lines)
        names.append(QStringLiteral("%1 %2%3").arg(line.rank).arg(line.displayName, line.isLocalPlayer ? "*" : ""));
    return names;
}

struct BoardPageCase
{
    // Also becomes the end of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char *name;
    BoardPeriod period;
    BoardPage page;
    int count;
    QStringList lines;

    // GoogleTest finds this through the argument's type and prints the name in place of the raw
    // bytes.
    friend void PrintTo(const BoardPageCase &sample, std::ostream *out) { *out << sample.name; }
};

// The fixture is already a GoogleTest test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class EmbeddedBoardPageTest : public EmbeddedLeaderboardServiceTest,
                              public ::testing::WithParamInterface<BoardPageCase>
{
};

// Six players, one best each; the two oldest scores were made last year, so
// only the four others count for this week and today. The page is asked for
// by the fourth of six.
TEST_P(EmbeddedBoardPageTest, PagesOfTheBoardAsAskedFor)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A year back lies outside both today and this week, whatever day the test runs on.
    const QDateTime longAgo = now.addYears(-1);
    QString asking;
    const QList<std::tuple<const char *, qint64, QDateTime>> players = {
        {"Ann", 60, longAgo}, {"Bo", 50, now}, {"Cy", 40, longAgo},
        {"Di", 30, now},      {"Ed", 20, now}, {"Flo", 10, now}};
    for (const auto &[name, value, when] : players) {
        const LeaderboardPlayer player = signIn(QString::fromLatin1(name));
        EXPECT_FALSE(answered.submitScore({testBoard, value, player.playerId, when}).has_value());
        // Ids are known only once a player has signed in, so Di's is picked up on the way.
        if (QLatin1String(name) == QLatin1String("Di"))
            asking = player.playerId;
    }
    BoardRequest request{testBoard, GetParam().period, BoardScope::Everyone, GetParam().page, GetParam().count};
    const auto board = answered.loadBoard(request, asking);
    ASSERT_TRUE(board.isOk());
    EXPECT_EQ(namesOn(board.value), GetParam().lines);
}

// Di is fourth, so three lines around her are ranks 3 to 5, and five lines are ranks 2 to 6. For
// this week Ann and Cy drop out and the ranks are counted afresh, which makes Bo first and Di
// second. A count of 0 still gives one line.
INSTANTIATE_TEST_SUITE_P(
    Pages, EmbeddedBoardPageTest,
    ::testing::Values(
        BoardPageCase{"TopOfAllTime", BoardPeriod::AllTime, BoardPage::Top, 3, {"1 Ann", "2 Bo", "3 Cy"}},
        BoardPageCase{"AroundThePlayer", BoardPeriod::AllTime, BoardPage::AroundPlayer, 3, {"3 Cy", "4 Di*", "5 Ed"}},
        BoardPageCase{"AroundNearTheEnd", BoardPeriod::AllTime, BoardPage::AroundPlayer, 5,
                      {"2 Bo", "3 Cy", "4 Di*", "5 Ed", "6 Flo"}},
        BoardPageCase{"ThisWeekLeavesTheOldOut", BoardPeriod::ThisWeek, BoardPage::Top, 10,
                      {"1 Bo", "2 Di*", "3 Ed", "4 Flo"}},
        BoardPageCase{"TodayAroundThePlayer", BoardPeriod::Today, BoardPage::AroundPlayer, 1, {"2 Di*"}},
        BoardPageCase{"CountBelowOneIsOne", BoardPeriod::AllTime, BoardPage::Top, 0, {"1 Ann"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EmbeddedLeaderboardServiceTest, GroupsAreNotKeptHere)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    // Asking for the group's board without a group is an error, not an empty board.
    const auto board = answered.loadBoard({testBoard, BoardPeriod::AllTime, BoardScope::MyGroup}, ada.playerId);
    ASSERT_FALSE(board.isOk());
    EXPECT_EQ(board.error->domain, "You are in no group.");

    const auto joined = answered.joinGroup(ada.playerId, QStringLiteral("NNGDM7"));
    const auto started = answered.createGroup(ada.playerId);
    for (const auto &refused : {joined, started}) {
        ASSERT_FALSE(refused.isOk());
        EXPECT_EQ(refused.error->domain, LeaderboardError::unavailableDomain());
        EXPECT_EQ(refused.error->message, "Groups need a shared leaderboard server.");
    }
    // A group code given at sign-in makes the whole sign-in fail; Grace is not let in without the
    // group.
    EXPECT_FALSE(answered.authenticate(QStringLiteral("Grace"), false, {}, QStringLiteral("NNGDM7")).isOk());
}

TEST_F(EmbeddedLeaderboardServiceTest, ChallengeBetweenPlayersOfThisProfileIsMetByABetterScore)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    // The leading space is dropped here too, so the challenge still finds Grace.
    EXPECT_FALSE(answered.challengePlayer(ada.playerId, QStringLiteral(" Grace"), testBoard, 40, "Beat that!"));

    auto received = answered.loadChallenges(grace.playerId);
    ASSERT_TRUE(received.isOk());
    // Must be an ASSERT, because taking the front of an empty list is undefined.
    ASSERT_EQ(received.value.size(), 1);
    const LeaderboardChallenge challenge = received.value.front();
    EXPECT_EQ(challenge.issuingPlayerId, ada.playerId);
    EXPECT_EQ(challenge.issuingPlayerName, "Ada");
    EXPECT_EQ(challenge.receivingPlayerId, grace.playerId);
    EXPECT_EQ(challenge.subjectId, testBoard);
    EXPECT_EQ(challenge.score, 40);
    EXPECT_EQ(challenge.message, "Beat that!");
    EXPECT_FALSE(challenge.metDate.isValid());
    // The challenge is listed for its receiver and not for the player who sent it.
    EXPECT_TRUE(answered.loadChallenges(ada.playerId).value.isEmpty());

    // A score of 40 only equals the challenge and leaves it open. The 41 beats it, and the met
    // date is the one that score carries, not the time of the check.
    submit(grace, 40);
    EXPECT_FALSE(answered.loadChallenges(grace.playerId).value.front().metDate.isValid()) << "equal is not beaten";
    submit(grace, 41);
    EXPECT_EQ(answered.loadChallenges(grace.playerId).value.front().metDate, reportedAt);
}

TEST_F(EmbeddedLeaderboardServiceTest, ChallengesThatCannotBeAreRefused)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    signIn(QStringLiteral("Grace"));
    // Each line has one thing wrong with it. Grace is signed in above, so the last two fail for
    // the score or the message and not for want of a receiver.
    const QList<std::tuple<const char *, QString, qint64, QString>> refused = {
        {"nobody by that name", QStringLiteral("Alan"), 1, QString()},
        {"oneself", QStringLiteral("Ada"), 1, QString()},
        {"a negative score", QStringLiteral("Grace"), -1, QString()},
        {"a message too long", QStringLiteral("Grace"), 1, QString(201, QLatin1Char('x'))},
    };
    for (const auto &[why, name, score, message] : refused) {
        const auto error = answered.challengePlayer(ada.playerId, name, testBoard, score, message);
        ASSERT_TRUE(error.has_value()) << why;
        EXPECT_EQ(error->domain, LeaderboardError::unavailableDomain()) << why;
    }
}

} // namespace
