// Request bodies, paths and queries as a hostile or broken client could
// send them to quorrin-server: each input goes, as the body, to every route
// that reads one, and as the path and query of the routes that read those,
// through the server's own HTTP handling, rules and SQLite storage. Every
// request must get an answer, in JSON where it is an error, and no answer
// may carry another player's token.

#include "FuzzProcess.h"
#include "LeaderboardStorage.h"
#include "LeaderboardServer.h"
#include "LoopbackHttp.h"
#include "Requirement.h"
#include "ScratchFolder.h"
#include "ServerAllowances.h"
#include "ServerData.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Paths and queries are cut here: the request line has a limit of its own,
// and what matters past it is the body.
constexpr qsizetype longestTarget = 1024;

struct SignedIn
{
    QByteArray token;
    QString playerId;
};

// The server and two players, Ann (in a group) and Bo, whose tokens no
// answer to anyone else may show.
class Fixture
{
public:
    explicit Fixture(const ScratchFolder &scratch)
    {
        ServerOptions options;
        options.dataFolder = scratch.filePath(QStringLiteral("data"));
        options.port = 0;
        options.rates = {0, 0};
        QString problem;
        storage = ServerData::open(options, &problem);
        requireThat(storage != nullptr, "the server's storage opens in the scratch folder");
        server = std::make_unique<LeaderboardServer>(*storage, options, allowances);
        const quint16 port = server->listen(&problem);
        requireThat(port != 0, "the server listens on 127.0.0.1");
        http = std::make_unique<LoopbackHttp>(port, 5s);
        ann = signIn("Ann", "annsDeviceKeyMadeOnce000");
        bo = signIn("Bo", "bosDeviceKeyMadeOnce0000");
        requireThat(http->exchange("POST", "/groups", {}, ann.token).status == 201, "Ann makes a group");
    }

    LoopbackHttp &client() { return *http; }
    const SignedIn &caller() const { return ann; }
    bool showsAToken(const QByteArray &body) const { return body.contains(ann.token) || body.contains(bo.token); }

private:
    SignedIn signIn(const char *name, const char *deviceKey)
    {
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("displayName"), QLatin1String(name)},
                                                          {QStringLiteral("underage"), false},
                                                          {QStringLiteral("deviceKey"), QLatin1String(deviceKey)}})
                                    .toJson(QJsonDocument::Compact);
        const LoopbackHttp::Answer answer = http->exchange("POST", "/sign-in", body);
        requireThat(answer.status == 200, "a fixture player signs in");
        const QJsonObject json = QJsonDocument::fromJson(answer.body).object();
        return {json.value(QStringLiteral("token")).toString().toLatin1(), json.value(QStringLiteral("playerId")).toString()};
    }

    ServerAllowances allowances{0, 0, ConnectionLimits()};
    std::unique_ptr<LeaderboardStorage> storage;
    std::unique_ptr<LeaderboardServer> server;
    std::unique_ptr<LoopbackHttp> http;
    SignedIn ann;
    SignedIn bo;
};

Fixture *fixture = nullptr;

void requireSoundAnswer(const LoopbackHttp::Answer &answer)
{
    requireThat(answer.status != 0, "every request gets a whole answer in time");
    requireThat(answer.status < 500, "no request makes the server fail");
    requireThat(!fixture->showsAToken(answer.body), "no answer shows a signed-in player's token");
    if (answer.status >= 400) {
        const QJsonObject json = QJsonDocument::fromJson(answer.body).object();
        requireThat(json.value(QStringLiteral("error")).isString() && !json.value(QStringLiteral("message")).toString().isEmpty(),
                    "an error answer is JSON that names the error and says what went wrong");
    }
}

// The bytes as a query string: its separators stay, everything else that
// may not stand in a request line is escaped.
QByteArray asQuery(const QByteArray &bytes)
{
    return bytes.left(longestTarget).toPercentEncoding("&=+%");
}

QByteArray asPathSegment(const QByteArray &bytes)
{
    return bytes.left(longestTarget).toPercentEncoding();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    // The folder goes at exit, with the database in it. The server is never
    // destroyed: libFuzzer leaves through exit(), when Qt's own globals may
    // already be gone; the pointer keeps it reachable, so it is no leak.
    static const ScratchFolder scratch;
    fixture = new Fixture(scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    LoopbackHttp &http = fixture->client();
    const QByteArray &token = fixture->caller().token;

    static const char *const bodyRoutes[] = {"/sign-in", "/scores", "/groups/join", "/achievements", "/challenges"};
    // Without a token these routes answer 401 before they read the body.
    for (const char *route : bodyRoutes)
        requireSoundAnswer(http.exchange("POST", route, bytes, token));
    const QByteArray query = asQuery(bytes);
    requireSoundAnswer(http.exchange("GET", "/boards/theBlanksHighScoresQuorrin1?" + query, {}, token));
    requireSoundAnswer(http.exchange("GET", "/boards/theBlanksHighScoresQuorrin1?" + query, {}));
    requireSoundAnswer(http.exchange("GET", "/boards/" + asPathSegment(bytes) + "?view=around", {}, token));
    requireSoundAnswer(http.exchange("GET", "/players/" + asPathSegment(bytes) + "/photo", {}));
    requireSoundAnswer(http.exchange("GET", "/players/" + fixture->caller().playerId.toLatin1() + "/photo?" + query, {}));
    // The caller's own records still read whole after whatever came before;
    // the reset keeps them from growing with every input.
    requireSoundAnswer(http.exchange("GET", "/challenges", {}, token));
    requireSoundAnswer(http.exchange("DELETE", "/achievements", {}, token));
    return 0;
}
