/*
 * Blocking GET requests are run against a server inside the test process, to check the status,
 * body and kind of failure they return. The request runs on a second thread while the test's
 * thread keeps turning the event loop that serves it. Replies are therefore set before the request
 * starts, and a test that waits for the result must poll rather than block.
 */
#include "HttpGet.h"
#include "LocalHttpServer.h"
#include "QStringPrinter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;
using Behaviour = LocalHttpServer::Behaviour;
using Failure = HttpGet::Failure;

// The largest body accepted, 65536 bytes. It is kept small so that the tests can send exactly this
// much and one byte more.
constexpr qint64 cap = 64 * 1024;

// Runs the GET on a thread of its own, as its users do, while this thread
// serves the local server.
class HttpGetTest : public ::testing::Test
{
protected:
    HttpGet::Response fetch(std::chrono::milliseconds timeout = 60s)
    {
        // Held in the fixture rather than in a local, so the other thread's lambda reaches it
        // through this.
        get = std::make_unique<HttpGet>(url(), timeout, cap);
        std::future<HttpGet::Response> response = std::async(std::launch::async, [this] { return get->run(); });
        // Waiting on the future directly would stop this thread's event loop, and the server could
        // then never answer.
        while (response.wait_for(0s) != std::future_status::ready)
            QTest::qWait(5);
        return response.get();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://%1/us/lookup?id=7").arg(server.hostAndPort())); }

    LocalHttpServer server;
    std::unique_ptr<HttpGet> get;
};

// A server reply and the response it must lead to.
struct AnswerCase
{
    const char *name;
    LocalHttpServer::Reply reply;
    int status;
    QByteArray body;
    Failure failure;
};

class HttpGetAnswers : public HttpGetTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(HttpGetAnswers, GiveTheStatusAndBodyOrWhatWentWrong)
{
    server.setReply(GetParam().reply);
    const HttpGet::Response response = fetch();
    EXPECT_EQ(response.failure, GetParam().failure) << response.errorString.toStdString();
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.body, GetParam().body);
    // An error text comes with every failure and never without one, so a 404 or 500 has none.
    EXPECT_EQ(response.errorString.isEmpty(), GetParam().failure == Failure::None);
    // A connection closed unanswered may be tried once more by the client.
    EXPECT_EQ(server.requests().value(0), QStringLiteral("/us/lookup?id=7"));
}

// An HTTP error status is still an answer, so 404 and 500 count as no failure. A body of 65536
// bytes passes whole, while 65537 bytes is TooLarge: the status 200 is kept but the body is
// dropped, not cut short. With no answer at all the status stays 0.
INSTANTIATE_TEST_SUITE_P(
    HttpGet, HttpGetAnswers,
    ::testing::Values(
        AnswerCase{"ok", {200, R"({"results":[]})"}, 200, R"({"results":[]})", Failure::None},
        AnswerCase{"notFoundKeepsItsBody", {404, "no such page"}, 404, "no such page", Failure::None},
        AnswerCase{"serverError", {500, {}}, 500, {}, Failure::None},
        AnswerCase{"bodyAtTheCap", {200, QByteArray(cap, 'x')}, 200, QByteArray(cap, 'x'), Failure::None},
        AnswerCase{"bodyPastTheCap", {200, QByteArray(cap + 1, 'x')}, 200, {}, Failure::TooLarge},
        AnswerCase{"bodyThatNeverEnds", {200, {}, Behaviour::EndlessBody}, 200, {}, Failure::TooLarge},
        AnswerCase{"connectionClosedUnanswered", {0, {}, Behaviour::CloseConnection}, 0, {}, Failure::Network}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

TEST_F(HttpGetTest, NothingListeningIsANetworkFailure)
{
    server.close();
    const HttpGet::Response response = fetch();
    EXPECT_EQ(response.failure, Failure::Network);
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpGetTest, AServerThatStaysSilentTimesOut)
{
    server.setReply({0, {}, Behaviour::NeverAnswer});
    // Short enough to keep the test quick; the default of 60 seconds would hold it up.
    const HttpGet::Response response = fetch(300ms);
    EXPECT_EQ(response.failure, Failure::Timeout);
    // The timeout must also close the connection, which the server learns of only as the loop
    // turns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
}

// Another thread calls abort while the server keeps the request waiting: the
// GET returns, and the server sees its client go.
TEST_F(HttpGetTest, AbortFromAnotherThreadEndsAWaitingRequest)
{
    server.setReply({0, {}, Behaviour::NeverAnswer});
    get = std::make_unique<HttpGet>(url(), 60s, cap);
    std::future<HttpGet::Response> response = std::async(std::launch::async, [this] { return get->run(); });
    // Makes sure the abort meets a request already under way; an earlier one would only repeat the
    // case of aborting before the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));

    get->abort();
    while (response.wait_for(0s) != std::future_status::ready)
        QTest::qWait(5);

    EXPECT_EQ(response.get().failure, Failure::Aborted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
}

// The abort is remembered, so a run that starts later still ends as Aborted. No second thread is
// needed, as the run returns at once.
TEST_F(HttpGetTest, AbortBeforeRunEndsItAtOnce)
{
    HttpGet early(url(), 60s, cap);
    early.abort();
    EXPECT_EQ(early.run().failure, Failure::Aborted);
}

} // namespace
