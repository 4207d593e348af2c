/*
 * Exercises EmbeddedLeaderboardService directly, without a client in front of it, on a database
 * file inside a temporary profile. A test signs players in by name, passes the returned ids to the
 * other calls, and reads the results back, at times through a second service opened on the same
 * path to show that they are in the file. Some tests reach around the service: they lock its file,
 * alter its tables over a plain SqliteConnection, or switch it to unreachable. Calls that only
 * write answer with an optional error, where empty means success, while loads answer with a result
 * that holds a value or an error.
 */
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
// A fixed time in UTC, so that entries read back from the file can be compared whole, time
// included, whatever the zone of the machine.
const QDateTime reportedAt = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

class EmbeddedLeaderboardServiceTest : public ::testing::Test
{
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which a
    // function with a result can't do.
    LeaderboardPlayer signIn(const QString &name, bool isUnderage = false)
    {
        const auto result = service.authenticate(name, isUnderage);
        EXPECT_TRUE(result.isOk());
        return result.value;
    }

    void submit(const LeaderboardPlayer &player, qint64 value)
    {
        EXPECT_FALSE(service.submitScore({testBoard, value, player.playerId, reportedAt}).has_value());
    }

    // An achievement that is absent gives 0.0, the same as one reported at zero, so a test that
    // needs to see the absence looks at the loaded list itself.
    double progress(const LeaderboardPlayer &player, const QString &identifier)
    {
        for (const LeaderboardAchievement &achievement : service.loadAchievements(player.playerId).value)
            if (achievement.identifier == identifier)
                return achievement.percentComplete;
        return 0.0;
    }

    // Declared before the service because members are built in order and destroyed in reverse: the
    // folder exists before the file is opened and outlasts the service that uses it.
    TempProfile profile;
    EmbeddedLeaderboardService service{profile.path()};
};

TEST_F(EmbeddedLeaderboardServiceTest, SameNameIsSamePlayer)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    EXPECT_FALSE(ada.playerId.isEmpty());
    EXPECT_NE(ada.playerId, grace.playerId);

    // The spaces around the name are dropped before the player is looked up, and the flag given
    // with the latest sign-in replaces the earlier one.
    const LeaderboardPlayer again = signIn(QStringLiteral("  Ada "), true);
    EXPECT_EQ(again.playerId, ada.playerId);
    EXPECT_EQ(again.displayName, "Ada");
    EXPECT_TRUE(again.isUnderage);

    // The second service has no memory of the first, so an equal id means that it was read from
    // the file.
    EmbeddedLeaderboardService reopened(profile.path());
    EXPECT_EQ(reopened.authenticate(QStringLiteral("Ada"), false).value.playerId, ada.playerId);
}

TEST_F(EmbeddedLeaderboardServiceTest, NamelessPlayerIsRefused)
{
    const auto result = service.authenticate(QStringLiteral("   "), false);
    ASSERT_FALSE(result.isOk());
    EXPECT_EQ(result.error->domain, LeaderboardError::unavailableDomain());
}

TEST_F(EmbeddedLeaderboardServiceTest, KeepsEverySubmissionInOrder)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    // The values go down and then up on purpose: sorting would give 2, 5, 9 and keeping only
    // improvements would give 5, 9.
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
    // This 99 would put Alan first if scores of different boards were mixed.
    EXPECT_FALSE(service.submitScore({QStringLiteral("other"), 99, alan.playerId, reportedAt}).has_value());

    const auto result = service.loadEntries(testBoard);
    ASSERT_TRUE(result.isOk());
    ASSERT_EQ(result.value.size(), 3);
    // Ada's 10 gives way to her 30, which ties with Grace. Both take rank 1 and the next player
    // takes rank 3, since two players are ahead of him.
    EXPECT_EQ(result.value[0], (LeaderboardEntry{1, ada.playerId, "Ada", 30, reportedAt}));
    EXPECT_EQ(result.value[1], (LeaderboardEntry{1, grace.playerId, "Grace", 30, reportedAt}));
    EXPECT_EQ(result.value[2], (LeaderboardEntry{3, alan.playerId, "Alan", 7, reportedAt}));
}

TEST_F(EmbeddedLeaderboardServiceTest, AchievementsKeepTheHighestAndResetPerPlayer)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    const QString first = QStringLiteral("first");
    // The 10 comes after the 80, so keeping just the latest value would fail the check below.
    for (const double percent : {40.0, 80.0, 10.0})
        EXPECT_FALSE(service.submitAchievement({first, percent, false, ada.playerId, reportedAt}));
    EXPECT_FALSE(service.submitAchievement({first, 20.0, false, grace.playerId, reportedAt}));
    EXPECT_EQ(progress(ada, first), 80.0);

    EXPECT_FALSE(service.resetAchievements(ada.playerId).has_value());
    EXPECT_TRUE(service.loadAchievements(ada.playerId).value.isEmpty());
    EXPECT_EQ(progress(grace, first), 20.0);
}

TEST_F(EmbeddedLeaderboardServiceTest, OfflineRefusesEverything)
{
    // The sign-in has to come before the switch, because authenticate is itself one of the calls
    // refused while unreachable.
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    service.setReachable(false);
    EXPECT_FALSE(service.isReachable());

    // Each lambda reduces its call to the optional error, so calls with different result types fit
    // in one table and go through the same check.
    const std::vector<std::pair<const char *, std::function<std::optional<LeaderboardError>()>>> calls = {
        {"authenticate", [&] { return service.authenticate("Grace", false).error; }},
        {"submitScore", [&] { return service.submitScore({testBoard, 1, ada.playerId, reportedAt}); }},
        {"submitAchievement", [&] { return service.submitAchievement({"a", 1, false, ada.playerId, reportedAt}); }},
        {"resetAchievements", [&] { return service.resetAchievements(ada.playerId); }},
        {"loadChallenges", [&] { return service.loadChallenges(ada.playerId).error; }},
        {"loadEntries", [&] { return service.loadEntries(testBoard).error; }},
        {"loadAchievements", [&] { return service.loadAchievements(ada.playerId).error; }},
        {"loadPhoto", [&] { return service.loadPhoto(ada.playerId).error; }},
    };
    for (const auto &[name, call] : calls) {
        const auto error = call();
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_EQ(*error, LeaderboardError::offline()) << name;
    }
    // Reading submitted scores is not refused while unreachable, and the empty list shows that the
    // refused submission left nothing behind.
    EXPECT_TRUE(service.submittedScores(ada.playerId).isEmpty());
}

TEST_F(EmbeddedLeaderboardServiceTest, WriteThatCannotHappenIsAnError)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    // Held until the end of the test. The service here has its default wait for a locked file, so
    // the submission can take that long before it gives up.
    WriteLock lock(profile.file(EmbeddedLeaderboardService::fileName()));
    ASSERT_TRUE(lock.isLocked());
    const auto error = service.submitScore({testBoard, 1, ada.playerId, reportedAt});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, LeaderboardError::unavailableDomain());
}

TEST_F(EmbeddedLeaderboardServiceTest, PhotoOnlyForKnownPlayers)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    const auto photo = service.loadPhoto(ada.playerId);
    ASSERT_TRUE(photo.isOk());
    EXPECT_EQ(photo.value.width(), EmbeddedLeaderboardService::photoSize);
    // An unknown id is an error. Initials are drawn only for a player whose name is in the file.
    EXPECT_FALSE(service.loadPhoto(QStringLiteral("nobody")).isOk());
}

// Red at both ends, blue in the middle square.
QImage widePhoto()
{
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The middle square starts at (400 - 200) / 2 = 100 and is 200 wide. The temporary painter
    // ends with this statement, before the image is returned.
    QPainter(&photo).fillRect(100, 0, 200, 200, Qt::blue);
    return photo;
}

QColor middleOf(const QImage &photo)
{
    return photo.pixelColor(photo.width() / 2, photo.height() / 2);
}

TEST_F(EmbeddedLeaderboardServiceTest, ChosenPhotoIsSquaredAndKeptUntilAnotherIsChosen)
{
    const QString adaId = service.authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId;
    const QImage photo = service.loadPhoto(adaId).value;
    EXPECT_EQ(photo.size(), QSize(EmbeddedLeaderboardService::photoSize, EmbeddedLeaderboardService::photoSize));
    // This pixel near the corner tells cropping from squeezing: had the whole picture been
    // squeezed into the square, red would be here, while the middle would be blue either way.
    EXPECT_EQ(photo.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(middleOf(photo), QColor(Qt::blue));

    // Signing in without a photo must leave the stored one in place.
    signIn(QStringLiteral("Ada"));
    EmbeddedLeaderboardService reopened(profile.path());
    EXPECT_EQ(middleOf(reopened.loadPhoto(adaId).value), QColor(Qt::blue));

    const LeaderboardPlayer grace = signIn(QStringLiteral("Grace"));
    EXPECT_EQ(service.loadPhoto(grace.playerId).value,
              InitialsAvatar::render(QStringLiteral("Grace"), EmbeddedLeaderboardService::photoSize));
}

TEST_F(EmbeddedLeaderboardServiceTest, PhotoThatCannotBeReadGivesWayToInitials)
{
    const QString adaId = service.authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId;
    SqliteConnection file;
    ASSERT_TRUE(file.open(profile.file(EmbeddedLeaderboardService::fileName())));
    // There is no WHERE clause because Ada's is the only photo stored. The new bytes are too few
    // to be read as an image.
    ASSERT_TRUE(file.execute("UPDATE player_photo SET png = x'89504e470d0a1a0a00'"));

    // Has to exist before the photo is loaded, or the warning would pass unrecorded.
    const LogCapture log;
    const auto photo = service.loadPhoto(adaId);
    ASSERT_TRUE(photo.isOk());
    EXPECT_EQ(photo.value, InitialsAvatar::render(QStringLiteral("Ada"), EmbeddedLeaderboardService::photoSize));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("cannot be read; showing their initials")));
}

TEST_F(EmbeddedLeaderboardServiceTest, FileOfAnEarlierBuildTakesPhotos)
{
    const LeaderboardPlayer ada = signIn(QStringLiteral("Ada"));
    {
        SqliteConnection file;
        ASSERT_TRUE(file.open(profile.file(EmbeddedLeaderboardService::fileName())));
        // Takes the file back to a state without a photo table and with the lower version number.
        // The block closes this connection before the next service opens the file and has to add
        // the table again.
        ASSERT_TRUE(file.execute("DROP TABLE player_photo; PRAGMA user_version = 1"));
    }
    EmbeddedLeaderboardService upgraded(profile.path());
    // An equal id shows that the existing players survive the upgrade.
    EXPECT_EQ(upgraded.authenticate(QStringLiteral("Ada"), false, widePhoto()).value.playerId, ada.playerId);
    EXPECT_EQ(middleOf(upgraded.loadPhoto(ada.playerId).value), QColor(Qt::blue));
}

TEST_F(EmbeddedLeaderboardServiceTest, NobodyIsChallenged)
{
    const auto result = service.loadChallenges(signIn(QStringLiteral("Ada")).playerId);
    EXPECT_TRUE(result.isOk());
    EXPECT_TRUE(result.value.isEmpty());
}

} // namespace
