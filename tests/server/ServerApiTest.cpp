/*
 * Drives a running server through its HTTP calls and checks the status, the JSON and the stored
 * results that come back. Each test starts its own RunningServer on the fixture's records and goes
 * no further if that fails; it then signs players in, and the token each one gets is what ties
 * later requests to that player. Scores go in through report() and are read back through
 * boardLines(), which turns the reply into Line values that can be compared as whole lists. The
 * order of reports within a test often matters, since ties, best scores and challenges depend on
 * what came before.
 */
#include "RunningServer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The one leaderboard boardLines() reads, so a score reported to any other board does not show in
// its result.
const QString board = QStringLiteral("theBlanksHighScoresQuorrin1");

// One row of a board as the tests expect it. The expected lists fill it by position, as in {2,
// "Cy", 90, true}, so changing the order of the fields changes what those lists mean.
struct Line
{
    qint64 rank;
    QString name;
    qint64 value;
    bool isCaller;

    // Compares all four fields, so a list of expected lines also checks the ranks and who is
    // marked as the caller, not just names and scores.
    friend bool operator==(const Line &, const Line &) = default;
    // GoogleTest uses this to print the lines when a comparison fails; the caller's line ends in a
    // star, as in "2 Cy 90 *".
    friend std::ostream &operator<<(std::ostream &out, const Line &line)
    {
        return out << line.rank << ' ' << line.name.toStdString() << ' ' << line.value << (line.isCaller ? " *" : "");
    }
};

// Keeps the order the server sent. A field that is absent or of another type becomes 0, an empty
// name or false, and a reply without "lines" gives an empty list, so an error reply looks like an
// empty board unless the status is checked as well.
std::vector<Line> linesOf(const ServerReply &reply)
{
    std::vector<Line> lines;
    for (const QJsonValue line : reply.json.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject object = line.toObject();
        lines.push_back({object.value(QStringLiteral("rank")).toInteger(),
                         object.value(QStringLiteral("displayName")).toString(),
                         object.value(QStringLiteral("value")).toInteger(),
                         object.value(QStringLiteral("isCaller")).toBool()});
    }
    return lines;
}

// Every call of the API, on each engine.
class ServerApi : public OnEveryEngine
{
};
QUORRIN_ON_EVERY_ENGINE(ServerApi);

// Reads the board as the holder of the token sees it, or as nobody in particular without one. A
// status other than 200 is recorded as a failure but does not end the test.
std::vector<Line> boardLines(RunningServer &server, const QString &query, const QByteArray &token = {})
{
    // Both values go into one arg() call, which fills them in together, so a percent sign within
    // the query would not be taken for a place marker.
    const ServerReply reply = server.send("GET", QStringLiteral("/boards/%1?%2").arg(board, query), QByteArray(), token);
    EXPECT_EQ(reply.status, 200) << reply.body.constData();
    return linesOf(reply);
}

TEST_P(ServerApi, TheSameNameOnTheSameDeviceSignsTheSamePlayerInAndNoOtherDevice)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const QByteArray device = RunningServer::newDeviceKey();

    // The name is sent with two spaces in the middle and is expected back with one.
    const ServerReply first = server.signIn(QStringLiteral("Ann  Lee"), device);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_TRUE(first.json.value(QStringLiteral("newPlayer")).toBool());
    // No cache between the server and the client keeps a token.
    EXPECT_EQ(first.cacheControl, QByteArray("no-store"));
    EXPECT_EQ(first.json.value(QStringLiteral("displayName")).toString(), QStringLiteral("Ann Lee"));
    const QString playerId = first.json.value(QStringLiteral("playerId")).toString();
    // Kept so that it can be tried again once the second sign-in has replaced it.
    const QByteArray firstToken = first.json.value(QStringLiteral("token")).toString().toLatin1();

    // Case and spacing make no other name.
    const ServerReply again = server.signIn(QStringLiteral(" ann lee"), device,
                                            {{QStringLiteral("underage"), true}});
    ASSERT_EQ(again.status, 200) << again.body.constData();
    EXPECT_FALSE(again.json.value(QStringLiteral("newPlayer")).toBool());
    EXPECT_EQ(again.json.value(QStringLiteral("playerId")).toString(), playerId);
    EXPECT_TRUE(again.json.value(QStringLiteral("underage")).toBool());
    const QByteArray token = again.json.value(QStringLiteral("token")).toString().toLatin1();
    // The two checks after this one need the tokens to differ: one must be refused and the other
    // accepted.
    EXPECT_NE(token, firstToken);
    // Each sign-in's token replaces the one before.
    EXPECT_EQ(server.send("GET", QStringLiteral("/achievements"), QByteArray(), firstToken).status, 401);
    EXPECT_EQ(server.send("GET", QStringLiteral("/achievements"), QByteArray(), token).status, 200);

    // Only the letter case differs from the name already held, so this is the same name from a
    // device with another key, and that makes it a conflict.
    const ServerReply taken = server.signIn(QStringLiteral("ANN LEE"), RunningServer::newDeviceKey());
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.json.value(QStringLiteral("error")).toString(), QStringLiteral("name_taken"));
    EXPECT_TRUE(taken.json.value(QStringLiteral("message")).toString().contains(QLatin1String("another player")));
    EXPECT_FALSE(taken.json.contains(QStringLiteral("token")));
    // Searches the whole body, so the token would be noticed under whatever field it was sent. An
    // empty token would fail here too, as every byte array contains the empty one.
    EXPECT_FALSE(taken.body.contains(token));

    // Neither the token nor the device key is anywhere in the files of the
    // records (for PostgreSQL, anywhere in the cluster: tables, logs, WAL).
    for (QDirIterator files(records.filesFolder(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        // next() is what moves the iterator on, which is why the loop has no step of its own. A
        // file that cannot be opened ends the test, since skipping it would leave part of the
        // records unsearched.
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(token)) << qPrintable(file.fileName());
        EXPECT_FALSE(bytes.contains(device)) << qPrintable(file.fileName());
    }
}

TEST_P(ServerApi, ABoardKeepsEachPlayersBestAndEqualScoresShareARank)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"));
    const TestPlayer cy = server.newPlayer(QStringLiteral("Cy"));
    const TestPlayer di = server.newPlayer(QStringLiteral("Di"));
    // The order is part of the test. Ann's 50 and Bo's 20 come after better scores and must not
    // replace them, while Cy's 90 must replace the 70. A rank is one more than the number of
    // players with a higher score: Di's 80 has three above it and gets rank 4, so rank 3 is left
    // out.
    const struct
    {
        const TestPlayer &player;
        qint64 value;
    } reports[] = {{ann, 100}, {bo, 90}, {cy, 70}, {ann, 50}, {cy, 90}, {di, 80}, {bo, 20}};
    for (const auto &report : reports)
        ASSERT_EQ(server.report(report.player, board, report.value).status, 200);

    // Bo reached 90 before Cy did: first among the two who share rank 2.
    const std::vector<Line> expected{{1, "Ann", 100, false}, {2, "Bo", 90, false}, {2, "Cy", 90, true}, {4, "Di", 80, false}};
    // Every report was made within this test, so the same list is expected for each period.
    for (const QString &period : {QStringLiteral("all"), QStringLiteral("week"), QStringLiteral("day")})
        EXPECT_EQ(boardLines(server, QStringLiteral("period=") + period, cy.token), expected) << qPrintable(period);
    // Without a token nobody's line is the caller's.
    EXPECT_FALSE(boardLines(server, QStringLiteral("count=1")).front().isCaller);
    EXPECT_EQ(boardLines(server, QStringLiteral("count=1")).size(), 1u);
    // Another leaderboard is another board.
    EXPECT_TRUE(server.send("GET", QStringLiteral("/boards/complete5levelsquorrin1")).json.value(QStringLiteral("lines")).toArray().isEmpty());
}

TEST_P(ServerApi, ThePageAroundAPlayerHoldsTheirLineNearItsMiddle)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    std::vector<TestPlayer> players;
    // Scores rise with the index, so ranks fall: players[n] is at rank 12 - n. For example,
    // players[5] is "Player 6" with 60 points, has six players above, and is at rank 7.
    for (int i = 1; i <= 12; ++i) {
        players.push_back(server.newPlayer(QStringLiteral("Player %1").arg(i)));
        ASSERT_EQ(server.report(players.back(), board, i * 10).status, 200);
    }
    // Reduces a page to its ranks, with the caller's made negative, so that one list shows both
    // which lines are on the page and where the caller stands.
    const auto ranks = [&](const TestPlayer &player, int count) {
        std::vector<qint64> seen;
        for (const Line &line : boardLines(server, QStringLiteral("view=around&count=%1").arg(count), player.token))
            seen.push_back(line.isCaller ? -line.rank : line.rank);
        return seen;
    };
    // The caller's rank is negative here.
    EXPECT_EQ(ranks(players[5], 5), (std::vector<qint64>{5, 6, -7, 8, 9}));
    // With an even count no line is exactly in the middle, and the spare one goes below the
    // caller: one line above and two below.
    EXPECT_EQ(ranks(players[5], 4), (std::vector<qint64>{6, -7, 8, 9}));
    // At either end the page slides instead of shrinking. Two lines above rank 1 do not exist, so
    // the page is ranks 1 to 5.
    EXPECT_EQ(ranks(players[11], 5), (std::vector<qint64>{-1, 2, 3, 4, 5}));
    EXPECT_EQ(ranks(players[0], 5), (std::vector<qint64>{8, 9, 10, 11, -12}));
    // Centred on rank 11 the page would be 9 to 13, but there are only 12 lines, so it moves up by
    // one to 8 to 12.
    EXPECT_EQ(ranks(players[1], 5), (std::vector<qint64>{8, 9, 10, -11, 12}));

    // Someone with no score sees the top.
    const TestPlayer newcomer = server.newPlayer(QStringLiteral("Newcomer"));
    // No rank is negative, since the caller has no line of their own to be marked.
    EXPECT_EQ(ranks(newcomer, 3), (std::vector<qint64>{1, 2, 3}));
    // The page around nobody needs a token.
    EXPECT_EQ(server.send("GET", QStringLiteral("/boards/%1?view=around").arg(board)).status, 401);
}

TEST_P(ServerApi, AGroupRanksItsMembersAmongThemselves)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const ServerReply created = server.send("POST", QStringLiteral("/groups"), QByteArray("{}"), ann.token);
    ASSERT_EQ(created.status, 201) << created.body.constData();
    const QString code = created.json.value(QStringLiteral("groupCode")).toString();
    // Six characters from capitals and digits, without I, L, O, 0 and 1, which are easily mistaken
    // for one another.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-HJKMNP-Z2-9]{6}$")).match(code).hasMatch()) << qPrintable(code);

    // One joins as they sign in, typing the code loosely; one later.
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"), {{QStringLiteral("groupCode"), code.toLower().insert(3, QLatin1Char('-'))}});
    // Had the code been ABCDEF, Bo would have sent "abc-def". That this led to the right group
    // shows in the group's board below.
    EXPECT_FALSE(bo.token.isEmpty());
    // Cy stays out of the group and gets the highest score, so a group board that let others in,
    // or kept their overall ranks, would show it.
    const TestPlayer cy = server.newPlayer(QStringLiteral("Cy"));
    const TestPlayer di = server.newPlayer(QStringLiteral("Di"));
    const ServerReply joined = server.send("POST", QStringLiteral("/groups/join"),
                                           QJsonObject{{QStringLiteral("groupCode"), code}}, di.token);
    EXPECT_EQ(joined.status, 200) << joined.body.constData();
    for (const auto &[player, value] : std::initializer_list<std::pair<const TestPlayer *, int>>{{&ann, 10}, {&bo, 30}, {&cy, 40}, {&di, 20}})
        ASSERT_EQ(server.report(*player, board, value).status, 200);

    // Ann never joined by code: making the group made her a member. Bo is first here but second
    // among everyone, because ranks are counted within the group.
    EXPECT_EQ(boardLines(server, QStringLiteral("scope=group"), ann.token),
              (std::vector<Line>{{1, "Bo", 30, false}, {2, "Di", 20, false}, {3, "Ann", 10, true}}));
    // A page of one line around the caller is the caller's own line, with the rank it has in the
    // group.
    EXPECT_EQ(boardLines(server, QStringLiteral("scope=group&view=around&count=1"), di.token),
              (std::vector<Line>{{2, "Di", 20, true}}));
    EXPECT_EQ(boardLines(server, QStringLiteral("scope=everyone&count=2"), ann.token),
              (std::vector<Line>{{1, "Cy", 40, false}, {2, "Bo", 30, false}}));

    // A player in no group has no group board; a code nobody made joins nothing.
    EXPECT_EQ(server.send("GET", QStringLiteral("/boards/%1?scope=group").arg(board), QByteArray(), cy.token).status, 400);
    // This code fits the pattern checked above, so what is tested is a code that belongs to no
    // group and not one that is badly formed.
    EXPECT_EQ(server.send("POST", QStringLiteral("/groups/join"), QJsonObject{{QStringLiteral("groupCode"), QStringLiteral("ZZZZZZ")}}, cy.token).status, 404);
    EXPECT_EQ(server.signIn(QStringLiteral("Ed"), RunningServer::newDeviceKey(), {{QStringLiteral("groupCode"), QStringLiteral("ZZZZZZ")}}).status, 404);

    // Joining another group leaves the first.
    const QString second = server.send("POST", QStringLiteral("/groups"), QByteArray("{}"), cy.token).json.value(QStringLiteral("groupCode")).toString();
    ASSERT_EQ(server.send("POST", QStringLiteral("/groups/join"), QJsonObject{{QStringLiteral("groupCode"), second}}, ann.token).status, 200);
    // Bo and Di are gone from Ann's group board and Cy, who made the second group, is on it. Ann's
    // score of 10 came along, though it was reported before the move.
    EXPECT_EQ(boardLines(server, QStringLiteral("scope=group"), ann.token),
              (std::vector<Line>{{1, "Cy", 40, false}, {2, "Ann", 10, true}}));
}

TEST_P(ServerApi, TheOperatorHidesAPlayerFromEveryBoardAndBringsThemBack)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"));
    const TestPlayer cy = server.newPlayer(QStringLiteral("Cy"));
    ASSERT_EQ(server.send("POST", QStringLiteral("/groups"), QByteArray("{}"), ann.token).status, 201);
    for (const auto &[player, value] : std::initializer_list<std::pair<const TestPlayer *, int>>{{&ann, 10}, {&bo, 30}, {&cy, 20}})
        ASSERT_EQ(server.report(*player, board, value).status, 200);

    // Runs the server's executable a second time, on the same records and while the server is up,
    // and gives its exit code, or -1 if it has not ended within 30 seconds.
    const auto command = [&](const QString &verb, const QString &name) {
        QProcess operatorCommand;
        operatorCommand.start(QStringLiteral(QUORRIN_SERVER_EXECUTABLE), records.serverOptions() << verb << name);
        // Waits by processing events, which QProcess relies on to notice that its program has
        // ended; a plain sleeping loop could go on seeing it as running.
        const bool ended =
            QTest::qWaitFor([&] { return operatorCommand.state() == QProcess::NotRunning; }, 30000);
        return ended ? operatorCommand.exitCode() : -1;
    };
    // The player signed in as "Bo", so the command has to find the name whatever its case. The
    // server is not restarted before the boards are read again.
    ASSERT_EQ(command(QStringLiteral("hide"), QStringLiteral("bo")), 0);
    // Those below move up: Cy was second behind Bo's 30 and is now first.
    EXPECT_EQ(boardLines(server, {}), (std::vector<Line>{{1, "Cy", 20, false}, {2, "Ann", 10, false}}));
    for (const QString &period : {QStringLiteral("week"), QStringLiteral("day")})
        EXPECT_EQ(boardLines(server, QStringLiteral("period=") + period).size(), 2u);
    // Hidden players keep playing, unseen: their own page is the top.
    ASSERT_EQ(server.report(bo, board, 50).status, 200);
    // Bo's new 50 would be the best score, yet Bo's own page leaves it out as well.
    EXPECT_EQ(boardLines(server, QStringLiteral("view=around&count=1"), bo.token),
              (std::vector<Line>{{1, "Cy", 20, false}}));
    // Challenging a hidden player gets the same status as challenging a name nobody has.
    EXPECT_EQ(server.send("POST", QStringLiteral("/challenges"),
                          QJsonObject{{QStringLiteral("to"), QStringLiteral("Bo")}, {QStringLiteral("leaderboardId"), board}, {QStringLiteral("score"), 1}},
                          ann.token).status, 404);

    ASSERT_EQ(command(QStringLiteral("unhide"), QStringLiteral("Bo")), 0);
    // Bo returns with the 50 reported while hidden, not the 30 from before, so hiding keeps a
    // score off the boards without refusing it.
    EXPECT_EQ(boardLines(server, {}),
              (std::vector<Line>{{1, "Bo", 50, false}, {2, "Cy", 20, false}, {3, "Ann", 10, false}}));
    EXPECT_NE(command(QStringLiteral("hide"), QStringLiteral("Nobody")), 0);
}

TEST_P(ServerApi, AchievementsKeepTheHighestPercentUntilReset)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"));
    const auto report = [&](const TestPlayer &player, const QString &id, double percent) {
        return server.send("POST", QStringLiteral("/achievements"),
                           QJsonObject{{QStringLiteral("achievementId"), id}, {QStringLiteral("percent"), percent}},
                           player.token);
    };
    const QString five = QStringLiteral("complete5levelsquorrin1");
    const QString ten = QStringLiteral("complete10levelsquorrin1");
    // The reply carries the percent that is kept, not the one just sent: 20 after 40 answers 40.
    EXPECT_EQ(report(ann, five, 40).json.value(QStringLiteral("percent")).toDouble(), 40);
    EXPECT_EQ(report(ann, five, 20).json.value(QStringLiteral("percent")).toDouble(), 40);
    EXPECT_TRUE(report(ann, ten, 100).json.value(QStringLiteral("completed")).toBool());
    ASSERT_EQ(report(bo, five, 5).status, 200);

    // Collected by achievement id, so the order in which the server lists them makes no difference
    // to the comparison.
    const auto percents = [&](const TestPlayer &player) {
        std::map<QString, double> seen;
        const ServerReply reply = server.send("GET", QStringLiteral("/achievements"), QByteArray(), player.token);
        for (const QJsonValue achievement : reply.json.value(QStringLiteral("achievements")).toArray())
            seen[achievement[QStringLiteral("achievementId")].toString()] = achievement[QStringLiteral("percent")].toDouble();
        return seen;
    };
    EXPECT_EQ(percents(ann), (std::map<QString, double>{{ten, 100}, {five, 40}}));
    const ServerReply reset = server.send("DELETE", QStringLiteral("/achievements"), QByteArray(), ann.token);
    EXPECT_EQ(reset.status, 200);
    EXPECT_TRUE(percents(ann).empty());
    // Bo has a percent for the same achievement as Ann, which shows that the reset touched only
    // the caller's.
    EXPECT_EQ(percents(bo), (std::map<QString, double>{{five, 5}}));
}

TEST_P(ServerApi, AChallengeIsMetByAScoreAboveIt)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const TestPlayer bo = server.newPlayer(QStringLiteral("Bo"));
    // Addressed by display name, here in another case than the one Bo signed in with.
    const ServerReply issued = server.send(
        "POST", QStringLiteral("/challenges"),
        QJsonObject{{QStringLiteral("to"), QStringLiteral("bo")}, {QStringLiteral("leaderboardId"), board},
                    {QStringLiteral("score"), 500}, {QStringLiteral("message"), QStringLiteral("Beat that!")}},
        ann.token);
    ASSERT_EQ(issued.status, 201) << issued.body.constData();
    const QString challengeId = issued.json.value(QStringLiteral("challengeId")).toString();

    // Asks the server anew at each call, so the state seen is the one after the latest report.
    const auto received = [&] {
        return server.send("GET", QStringLiteral("/challenges"), QByteArray(), bo.token)
            .json.value(QStringLiteral("challenges")).toArray();
    };
    ASSERT_EQ(received().size(), 1);
    const QJsonObject open = received().first().toObject();
    EXPECT_EQ(open.value(QStringLiteral("from")).toObject().value(QStringLiteral("displayName")).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(open.value(QStringLiteral("leaderboardId")).toString(), board);
    EXPECT_EQ(open.value(QStringLiteral("score")).toInteger(), 500);
    EXPECT_EQ(open.value(QStringLiteral("message")).toString(), QStringLiteral("Beat that!"));
    EXPECT_EQ(open.value(QStringLiteral("state")).toString(), QStringLiteral("open"));

    // Equal is not above; another board does not count; the sender's own score does not count.
    EXPECT_TRUE(server.report(bo, board, 500).json.value(QStringLiteral("challengesMet")).toArray().isEmpty());
    EXPECT_TRUE(server.report(bo, QStringLiteral("other"), 900).json.value(QStringLiteral("challengesMet")).toArray().isEmpty());
    EXPECT_TRUE(server.report(ann, board, 900).json.value(QStringLiteral("challengesMet")).toArray().isEmpty());
    EXPECT_EQ(received().first()[QStringLiteral("state")].toString(), QStringLiteral("open"));

    // One point above the challenge is enough. The reply to the report names the challenges it
    // met, and the list Bo fetches must agree.
    const ServerReply beaten = server.report(bo, board, 501);
    EXPECT_EQ(beaten.json.value(QStringLiteral("challengesMet")).toArray(), QJsonArray{challengeId});
    EXPECT_EQ(received().first()[QStringLiteral("state")].toString(), QStringLiteral("met"));
    // The list holds challenges received, so the one Ann sent is not in hers.
    EXPECT_TRUE(server.send("GET", QStringLiteral("/challenges"), QByteArray(), ann.token)
                    .json.value(QStringLiteral("challenges")).toArray().isEmpty());

    // In turn: the sender themselves, a name nobody has, and a name with a tab in it. Only the
    // second is "not found"; the others are bad requests.
    const struct
    {
        QString to;
        int status;
    } refused[] = {{QStringLiteral("Ann"), 400}, {QStringLiteral("Nobody"), 404}, {QStringLiteral("Bad\tName"), 400}};
    for (const auto &c : refused)
        EXPECT_EQ(server.send("POST", QStringLiteral("/challenges"),
                              QJsonObject{{QStringLiteral("to"), c.to}, {QStringLiteral("leaderboardId"), board}, {QStringLiteral("score"), 1}},
                              ann.token).status, c.status) << qPrintable(c.to);
}

// The picture as a client sends it: encoded in the given format, then as base64 text. The buffer
// writes straight into the byte array and has to be open before the image can be saved to it.
QString base64Of(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

TEST_P(ServerApi, PhotosAreKeptAsTheirMiddleSquareAt256PixelsAndAnythingElseIsRefused)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    // Wide, with its middle green and its sides red and blue.
    QImage wide(600, 400, QImage::Format_RGB32);
    wide.fill(Qt::green);
    // Columns 0 to 99 become red and 500 to 599 blue. The middle square of a 600 by 400 picture is
    // columns 100 to 499, exactly the part left green, so any side colour in the result means the
    // cut was misplaced.
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < 100; ++x) {
            wide.setPixel(x, y, qRgb(255, 0, 0));
            wide.setPixel(599 - x, y, qRgb(0, 0, 255));
        }
    }
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const TestPlayer player = server.newPlayer(QStringLiteral("Photo %1").arg(QLatin1String(format)),
                                                   {{QStringLiteral("photo"), base64Of(wide, format)}});
        ASSERT_FALSE(player.playerId.isEmpty());
        const ServerReply photo = server.send("GET", QStringLiteral("/players/%1/photo").arg(player.playerId));
        ASSERT_EQ(photo.status, 200);
        // The answer is a PNG for the JPEG as well: the format sent is not the one served.
        EXPECT_EQ(photo.contentType, QByteArray("image/png"));
        const QImage kept = QImage::fromData(photo.body, "PNG");
        EXPECT_EQ(kept.size(), QSize(256, 256));
        // Two opposite corners, a little inside the edge, because scaling and JPEG both blur
        // colours where they meet; for the same reason the limits below allow for a green that is
        // not pure. A picture squeezed to a square instead of cut would be red at the first point
        // and blue at the second.
        for (const QPoint corner : {QPoint(2, 2), QPoint(253, 253)}) {
            const QColor colour = kept.pixelColor(corner);
            EXPECT_GT(colour.green(), 200);
            EXPECT_LT(colour.red() + colour.blue(), 60);
        }
    }

    QImage gif(10, 10, QImage::Format_RGB32);
    gif.fill(Qt::red);
    // Half of this text is used below, so that the data begins as a real PNG and then breaks off.
    const QString png = base64Of(gif, "PNG");
    const struct
    {
        const char *what;
        QString photo;
    } refused[] = {
        {"text", QString::fromLatin1(QByteArray("not a picture at all").toBase64())},
        {"not base64", QStringLiteral("%%%%")},
        {"a BMP", base64Of(gif, "BMP")},
        {"a PNG cut short", png.left(png.size() / 2)},
    };
    // The name is the same each time but the device key is new, so a player left behind by a
    // refused sign-in would hold the name against those that follow.
    for (const auto &c : refused) {
        const ServerReply reply = server.signIn(QStringLiteral("Refused"), RunningServer::newDeviceKey(), {{QStringLiteral("photo"), c.photo}});
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(reply.json.value(QStringLiteral("error")).toString(), QStringLiteral("bad_request")) << c.what;
    }
    // Nobody was made by the refused sign-ins, and a player without a photo has none.
    const TestPlayer plain = server.newPlayer(QStringLiteral("Refused"));
    ASSERT_FALSE(plain.playerId.isEmpty());
    EXPECT_EQ(server.send("GET", QStringLiteral("/players/%1/photo").arg(plain.playerId)).status, 404);
}

TEST_P(ServerApi, EveryWriteAndEveryPrivateReadNeedsATokenTheServerIssued)
{
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    // Shaped like a real token, issued to nobody.
    const QByteArray guessed = QByteArray(32, 'A').toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray score = QJsonDocument(QJsonObject{{QStringLiteral("leaderboardId"), board}, {QStringLiteral("value"), 5}}).toJson();
    // Each call comes with the body it needs, if it takes one, so that the token is what is wrong
    // with it.
    const struct
    {
        QByteArray method;
        QString path;
        QByteArray body;
    } calls[] = {
        {"POST", QStringLiteral("/scores"), score},
        {"POST", QStringLiteral("/achievements"), R"({"achievementId":"a","percent":5})"},
        {"GET", QStringLiteral("/achievements"), {}},
        {"DELETE", QStringLiteral("/achievements"), {}},
        {"POST", QStringLiteral("/challenges"), R"({"to":"Ann","leaderboardId":"b","score":1})"},
        {"GET", QStringLiteral("/challenges"), {}},
        {"POST", QStringLiteral("/groups"), "{}"},
        {"POST", QStringLiteral("/groups/join"), R"({"groupCode":"ABCDEF"})"},
        {"GET", QStringLiteral("/boards/b?scope=group"), {}},
    };
    for (const auto &call : calls) {
        // No token, one of the right shape, one too short, and Ann's real one with a character
        // added, which must not pass for starting correctly. Nine calls with four tokens make 36
        // requests, all refused alike.
        for (const QByteArray &token : {QByteArray(), guessed, QByteArray("short"), ann.token + "x"}) {
            const ServerReply reply = server.send(call.method, call.path, call.body, token);
            EXPECT_EQ(reply.status, 401) << call.method.constData() << ' ' << qPrintable(call.path) << ' ' << token.constData();
            EXPECT_EQ(reply.json.value(QStringLiteral("error")).toString(), QStringLiteral("not_signed_in"));
        }
    }
    // Must come before Ann's own report: an empty board shows that none of the refused scores was
    // recorded.
    EXPECT_TRUE(boardLines(server, {}).empty());
    // Her unaltered token still works after all the refusals.
    EXPECT_EQ(server.report(ann, board, 5).status, 200);
}

} // namespace
