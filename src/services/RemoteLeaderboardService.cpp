/*
 * Carries the leaderboard calls to a server over HTTP and turns its answers into results. A call
 * goes through send, which collects the answer up to a size limit; answered then reads it, runs
 * the call's handler and updates whether the server is reachable. Calls made for a player pass
 * through sendAs first, which adds the token that authenticate stored, so a player has to sign in
 * before them. While the server is away, a timer repeats the health check at growing intervals.
 * Display names seen in sign-ins and boards are remembered for players without a photo.
 */
#include "RemoteLeaderboardService.h"

#include "InitialsAvatar.h"
#include "JsonFields.h"
#include "PlayerPhoto.h"
#include "ServicesLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

// While the server stays away, the waits between checks run 1, 2, 4, 8, 16 and then 30 seconds.
constexpr std::chrono::milliseconds firstHealthInterval = 1s;
constexpr std::chrono::milliseconds longestHealthInterval = 30s;

QString periodName(BoardPeriod period)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a period is added. AllTime leaves the switch for the return below.
    switch (period) {
    case BoardPeriod::ThisWeek:
        return QStringLiteral("week");
    case BoardPeriod::Today:
        return QStringLiteral("day");
    case BoardPeriod::AllTime:
        break;
    }
    return QStringLiteral("all");
}

// An id as one segment of a path: nothing in it can reach another path.
QString segment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString wrongFields(const JsonFields &fields)
{
    // Meant for fields whose isWhole() is false; callers check that first.
    return QStringLiteral("the field \"%1\" is missing or of another type").arg(fields.wrongField());
}

} // namespace

// Sign-ins are stored under serverKey, which is taken from the adjusted address: "/game" and
// "/game/" at one host share their sign-ins. The key reads the member, not the parameter of the
// same name, so server has to be initialised before it.
RemoteLeaderboardService::RemoteLeaderboardService(const QUrl &server, const QString &folder,
                                                   std::chrono::milliseconds requestTimeout, QObject *parent)
    : LeaderboardService(parent)
    , server(server.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment))
    , serverKey(this->server.toString())
    , requestTimeout(requestTimeout)
    , signIns(folder)
    , healthInterval(firstHealthInterval)
{
    // A redirection could carry a player's token to another host.
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Each answer decides whether and when to ask again, so the timer must not repeat by itself.
    healthTimer.setSingleShot(true);
    connect(&healthTimer, &QTimer::timeout, this, &RemoteLeaderboardService::askHealth);
    // Without any user and password the address may hold: the log never shows a credential.
    qCInfo(lcServices, "Leaderboard service: the server at %s",
           qUtf8Printable(this->server.toDisplayString(QUrl::RemoveUserInfo)));
    // Last, when the timer and its connection are in place. The answer arrives through the event
    // loop, after the constructor has returned.
    askHealth();
}

RemoteLeaderboardService::~RemoteLeaderboardService()
{
    // The completions of calls still under way are not called.
    for (QNetworkReply *reply : std::as_const(inFlight)) {
        // Comes before abort(), which emits finished at once: the handler would otherwise run on a
        // service being destroyed, and answered() would change inFlight during this loop.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

void RemoteLeaderboardService::lookAgain()
{
    // Does nothing while the server is reachable or a check is under way. Otherwise the waiting
    // check is made now, and the timer is stopped so that it does not send a second one.
    if (!reachable && !askingHealth) {
        healthTimer.stop();
        askHealth();
    }
}

bool RemoteLeaderboardService::knowsSignIn(const QString &playerId) const
{
    // Only a yes is remembered. A no is looked up again each time, so a sign-in stored later by
    // authenticate is found without being announced here.
    if (signedInPlayers.contains(playerId))
        return true;
    if (!signIns.token(serverKey, playerId))
        return false;
    // sendAs takes the player out again when it forgets their token.
    signedInPlayers.insert(playerId);
    return true;
}

void RemoteLeaderboardService::askHealth()
{
    // Keeps lookAgain from sending a second check, and setReachable from starting the timer, until
    // the answer is in.
    askingHealth = true;
    send({"GET", QStringLiteral("/health"), {}, {}, {}, QStringLiteral("the health check")},
         [this](const ServerAnswer &answer) {
             // Cleared before setReachable, which would otherwise take the check for still running
             // and not plan the next one.
             askingHealth = false;
             // Only status 200 counts as healthy; another status means out of reach, even when it
             // comes without an error.
             if (!answer.error && answer.status == 200)
                 setReachable(true);
             else
                 setReachable(false);
         });
}

void RemoteLeaderboardService::setReachable(bool isReachable)
{
    if (isReachable) {
        // While the server is reachable nothing asks after it; that it went away is noticed when a
        // call fails.
        healthTimer.stop();
        // The next time it goes away is asked about soon again.
        healthInterval = firstHealthInterval;
    } else if (!healthTimer.isActive() && !askingHealth) {
        // Asked less and less often while it stays away.
        healthTimer.start(healthInterval);
        // Set for the wait after this one: 16 seconds doubles to 32 and is cut to 30.
        healthInterval = std::min(healthInterval * 2, longestHealthInterval);
    }
    // Comes after the timer work, because a server still away needs its next check although
    // nothing changed. The signal is sent for changes only.
    if (reachable == isReachable)
        return;
    reachable = isReachable;
    qCInfo(lcServices, "The leaderboard server is %s", reachable ? "within reach again" : "out of reach");
    // Sent last, so whoever listens already finds the new state in the service.
    Q_EMIT reachabilityChanged(reachable);
}

QUrl RemoteLeaderboardService::addressOf(const QString &path) const
{
    QUrl address = server;
    // Keeps a path the server's address has of its own: "/game" and "/scores" give "/game/scores".
    address.setPath(server.path() + path);
    return address;
}

void RemoteLeaderboardService::send(const Call &call, Handler handler)
{
    QUrl address = addressOf(call.path);
    if (!call.query.isEmpty())
        address.setQuery(call.query);
    QNetworkRequest request(address);
    // Qt counts this from the last bytes transferred, so a slow answer that keeps coming is not
    // cut off.
    request.setTransferTimeout(int(requestTimeout.count()));
    // A cached answer would show old boards and make a server that is away look reachable.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", call.answerBody == ServerAnswer::Body::Json ? "application/json" : "image/png");
    // Empty for the calls that do not pass through sendAs: the health check, the sign-in and the
    // photos.
    if (!call.token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + call.token);
    QByteArray body;
    // A call without a body is sent with no content type either.
    if (call.body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        body = QJsonDocument(*call.body).toJson(QJsonDocument::Compact);
    }
    QNetworkReply *reply = network.sendCustomRequest(request, call.verb, body);
    // Lets the destructor find the replies still under way.
    inFlight.insert(reply);
    const qsizetype cap = call.answerBody == ServerAnswer::Body::Json ? largestAnswer : largestPhoto;
    // Shared by the two handlers below, which both outlive this function.
    auto bytes = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [reply, bytes, tooLarge, cap] {
        // Reads at most one byte past the cap, enough to tell a full answer from one too large.
        // With a cap of 10 and 8 bytes held, up to 3 are read, and 11 held means too much.
        bytes->append(reply->read(cap + 1 - bytes->size()));
        // The flag is set before abort(), which emits finished at once and whose handler reads it.
        if (bytes->size() > cap && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    // The call and its handler are copied into the connection, since the caller's are gone by the
    // time the answer comes.
    connect(reply, &QNetworkReply::finished, this, [this, reply, bytes, tooLarge, cap, call, handler] {
        // Fetches what arrived after the last readyRead. These bytes may be the ones that pass the
        // cap, so the size is tested once more below.
        if (!*tooLarge)
            bytes->append(reply->read(cap + 1 - bytes->size()));
        answered(reply, *bytes, *tooLarge || bytes->size() > cap, call, handler);
    });
}

void RemoteLeaderboardService::answered(QNetworkReply *reply, const QByteArray &bytes, bool tooLarge,
                                        const Call &call, const Handler &handler)
{
    inFlight.remove(reply);
    // Not deleted directly, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    const ServerAnswer answer = ServerAnswer::read(*reply, bytes, tooLarge, call.answerBody, call.what);
    // Runs before the reachability is updated, so a completion still sees the old state and
    // reachabilityChanged follows it.
    handler(answer);
    // The health check decides for itself; any other answer tells whether
    // the server can be used. A server healthy by its check that still fails
    // its calls is asked less and less often: only a call that works brings
    // the first interval back.
    if (call.path == QLatin1String("/health"))
        return;
    if (!answer.serverDown)
        healthInterval = firstHealthInterval;
    // Only serverDown counts here, not error: a call can fail while the server is up.
    setReachable(!answer.serverDown);
}

// Sends a call in the player's name. The call is taken by value because the token is written into
// it.
void RemoteLeaderboardService::sendAs(const QString &playerId, Call call, Handler handler)
{
    const std::optional<QByteArray> token = signIns.token(serverKey, playerId);
    if (!token) {
        qCWarning(lcServices, "Not sent, %s: the player has not signed in to the server on this device",
                  qUtf8Printable(call.what));
        ServerAnswer answer;
        answer.error = LeaderboardError::unavailable(
            QStringLiteral("This player has not signed in to the leaderboard server on this device."));
        // Queued, so that this failure too reaches the completion after the call has returned.
        // With the service as its context, it is dropped if the service is destroyed first.
        QMetaObject::invokeMethod(this, [handler, answer] { handler(answer); }, Qt::QueuedConnection);
        return;
    }
    call.token = *token;
    // A token the server no longer takes (its records were replaced, say) is
    // forgotten, so the player is offered the sign-in again rather than
    // failing every call.
    send(call, [this, playerId, token = *token, handler = std::move(handler)](const ServerAnswer &answer) {
        // The stored token is compared with the one this call carried: if the player signed in
        // again while it was under way, the refusal concerns the old token and the new one stays.
        if (answer.status == 401 && signIns.token(serverKey, playerId) == token
            && signIns.forgetToken(serverKey, playerId, token)) {
            // Only once the token is really forgotten; otherwise knowsSignIn would just find it in
            // the store again.
            signedInPlayers.remove(playerId);
            qCWarning(lcServices, "The leaderboard server no longer takes the player's sign-in; it is forgotten");
        }
        // The handler still gets the refusal, and by then knowsSignIn already says no if the token
        // was forgotten.
        handler(answer);
    });
}

RemoteLeaderboardService::Handler RemoteLeaderboardService::doneOnly(Done done)
{
    // For calls whose answer holds nothing to read: the error, or its absence, is the whole
    // result.
    return [done = std::move(done)](const ServerAnswer &answer) { done(answer.error); };
}

// Builds the handler for a report. Success without the expected fields is passed on as an error,
// so an answer that does not confirm the report is not taken for one that does.
RemoteLeaderboardService::Handler RemoteLeaderboardService::doneWhenKept(const QString &what, Done done,
                                                                        std::function<void(JsonFields &)> read)
{
    return [what, done = std::move(done), read = std::move(read)](const ServerAnswer &reply) {
        if (reply.error) {
            done(reply.error);
            return;
        }
        JsonFields fields(reply.json);
        // The callback only asks for the fields; the values are dropped, and isWhole() then tells
        // whether each was there with the right type.
        read(fields);
        done(fields.isWhole() ? std::nullopt : std::optional(ServerAnswer::unreadable(what, wrongFields(fields))));
    };
}

template <typename T>
void RemoteLeaderboardService::answerLater(Answer<T> answer, LeaderboardResult<T> result)
{
    // The result is moved into the queued call, so nothing of the caller's needs to live until it
    // runs.
    QMetaObject::invokeMethod(
        this, [answer = std::move(answer), result = std::move(result)] { answer(result); }, Qt::QueuedConnection);
}

void RemoteLeaderboardService::authenticate(const QString &displayName, bool isUnderage, const QImage &photo,
                                            const QString &groupCode, Answer<LeaderboardPlayer> answer)
{
    // Needed for each sign-in, so without it nothing is sent.
    const std::optional<QString> deviceKey = signIns.deviceKey();
    if (!deviceKey) {
        qCWarning(lcServices, "No sign-in: this device's key for the leaderboard server could not be kept");
        answerLater<LeaderboardPlayer>(std::move(answer),
                                       {{}, LeaderboardError::unavailable(QStringLiteral(
                                                "This device could not keep what the leaderboard server knows it by."))});
        return;
    }
    QJsonObject body{{QStringLiteral("displayName"), displayName},
                     {QStringLiteral("underage"), isUnderage},
                     {QStringLiteral("deviceKey"), *deviceKey}};
    // Left out when there is no photo, which leaves the player the one they had. JSON cannot hold
    // raw bytes, hence the base64.
    if (!photo.isNull())
        body.insert(QStringLiteral("photo"), QString::fromLatin1(PlayerPhoto::encode(photo).toBase64()));
    // Spaces around a code are cut: " AB12 " is sent as "AB12", and a code of spaces alone counts
    // as none.
    if (!groupCode.trimmed().isEmpty())
        body.insert(QStringLiteral("groupCode"), groupCode.trimmed());
    // Uses send, not sendAs, because this is the call that brings the token.
    send({"POST", QStringLiteral("/sign-in"), {}, body, {}, QStringLiteral("the sign-in")},
         [this, answer = std::move(answer)](const ServerAnswer &reply) {
             if (reply.error) {
                 answer({{}, reply.error});
                 return;
             }
             JsonFields fields(reply.json);
             // The player is taken from the answer, not from what was typed, so id, name and group
             // are as the server writes them.
             const LeaderboardPlayer player{fields.text("playerId"), fields.text("displayName"),
                                            fields.boolean("underage"), fields.textOrNull("groupCode")};
             const QByteArray token = fields.text("token").toLatin1();
             // Empty strings pass as fields of the right type, so they are refused separately: the
             // sign-in is stored under the id, and an empty token would send no authorization.
             if (!fields.isWhole() || player.playerId.isEmpty() || token.isEmpty()) {
                 answer({{}, ServerAnswer::unreadable(QStringLiteral("the sign-in"),
                                                      fields.isWhole() ? QStringLiteral("an empty player id or token")
                                                                       : wrongFields(fields))});
                 return;
             }
             // Stored before the sign-in is reported as done, since sendAs reads the token from
             // there for each call. If it cannot be kept, the sign-in fails although the server
             // accepted it.
             if (!signIns.setToken(serverKey, player.playerId, token)) {
                 qCWarning(lcServices, "The sign-in of %s could not be kept on this device",
                           qUtf8Printable(player.displayName));
                 answer({{}, LeaderboardError::unavailable(
                                 QStringLiteral("The sign-in could not be kept on this device."))});
                 return;
             }
             // loadPhoto needs the name should this player have no photo.
             names.insert(player.playerId, player.displayName);
             answer({player, std::nullopt});
         });
}

void RemoteLeaderboardService::joinGroup(const QString &playerId, const QString &joinCode, Answer<QString> answer)
{
    const QString what = QStringLiteral("joining a group");
    sendAs(playerId,
           {"POST", QStringLiteral("/groups/join"), {}, QJsonObject{{QStringLiteral("groupCode"), joinCode}}, {}, what},
           groupCodeOnly(what, std::move(answer)));
}

void RemoteLeaderboardService::createGroup(const QString &playerId, Answer<QString> answer)
{
    const QString what = QStringLiteral("starting a group");
    // The token alone tells the server whose group this is, so no body is sent.
    sendAs(playerId, {"POST", QStringLiteral("/groups"), {}, std::nullopt, {}, what},
           groupCodeOnly(what, std::move(answer)));
}

// Shared by joining and creating a group, as both are answered with the group's code.
RemoteLeaderboardService::Handler RemoteLeaderboardService::groupCodeOnly(const QString &what, Answer<QString> answer)
{
    return [what, answer = std::move(answer)](const ServerAnswer &reply) {
        if (reply.error) {
            answer({{}, reply.error});
            return;
        }
        JsonFields fields(reply.json);
        const QString code = fields.text("groupCode");
        // An empty code is refused because elsewhere it stands for a player without a group.
        if (!fields.isWhole() || code.isEmpty())
            answer({{}, ServerAnswer::unreadable(what, fields.isWhole() ? QStringLiteral("an empty group code")
                                                                        : wrongFields(fields))});
        else
            answer({code, std::nullopt});
    };
}

void RemoteLeaderboardService::submitScore(const LeaderboardScore &score, Done done)
{
    const QString what = QStringLiteral("the score %1 on %2").arg(score.value).arg(score.leaderboardId);
    // Neither the player nor the date of the score is in the body: the token names the player, and
    // the date stays on this device.
    sendAs(score.playerId,
           {"POST", QStringLiteral("/scores"), {},
            QJsonObject{{QStringLiteral("leaderboardId"), score.leaderboardId},
                        {QStringLiteral("value"), score.value}},
            {}, what},
           doneWhenKept(what, std::move(done), [](JsonFields &kept) {
               // Asked for only to see that the answer is whole; the value is not compared with
               // the one sent.
               kept.text("leaderboardId");
               kept.integer("value");
           }));
}

void RemoteLeaderboardService::submitAchievement(const LeaderboardAchievement &achievement, Done done)
{
    const QString what = QStringLiteral("the achievement %1").arg(achievement.identifier);
    // Sends the identifier and the percent only; the banner flag and the report date stay behind.
    sendAs(achievement.playerId,
           {"POST", QStringLiteral("/achievements"), {},
            QJsonObject{{QStringLiteral("achievementId"), achievement.identifier},
                        {QStringLiteral("percent"), achievement.percentComplete}},
            {}, what},
           doneWhenKept(what, std::move(done), [](JsonFields &kept) {
               kept.text("achievementId");
               kept.number("percent");
           }));
}

void RemoteLeaderboardService::resetAchievements(const QString &playerId, Done done)
{
    // Clears what the server holds. The record on this device has its own reset in
    // LeaderboardStore::clearAchievements.
    sendAs(playerId, {"DELETE", QStringLiteral("/achievements"), {}, {}, {}, QStringLiteral("the reset")},
           doneOnly(std::move(done)));
}

void RemoteLeaderboardService::loadChallenges(const QString &playerId, Answer<QList<LeaderboardChallenge>> answer)
{
    sendAs(playerId, {"GET", QStringLiteral("/challenges"), {}, {}, {}, QStringLiteral("the challenges")},
           [playerId, answer = std::move(answer)](const ServerAnswer &reply) {
               if (reply.error) {
                   answer({{}, reply.error});
                   return;
               }
               JsonFields fields(reply.json);
               QList<LeaderboardChallenge> challenges;
               // The list keeps the order in which the server sent it.
               for (const QJsonValue &item : fields.array("challenges")) {
                   JsonFields challenge(item.toObject());
                   JsonFields from(challenge.object("from"));
                   // The receiver is the player who asked, so the answer need not name them.
                   // Message and metAt may be null; the other fields must be present.
                   challenges.append({challenge.text("challengeId"), from.text("playerId"), from.text("displayName"),
                                      playerId, challenge.text("leaderboardId"), challenge.integer("score"),
                                      challenge.textOrNull("message"), challenge.time("issuedAt"),
                                      challenge.timeOrNull("metAt")});
                   // Tested after the fields were read, since reading them is what shows whether
                   // any is wrong. One bad challenge refuses the whole list, and the return keeps
                   // answer from being called twice.
                   if (!item.isObject() || !challenge.isWhole() || !from.isWhole()) {
                       answer({{}, ServerAnswer::unreadable(QStringLiteral("the challenges"),
                                                            QStringLiteral("a challenge is not whole"))});
                       return;
                   }
               }
               // Catches an answer whose "challenges" itself is missing or is no array, which
               // would otherwise pass for an empty list.
               if (!fields.isWhole())
                   answer({{}, ServerAnswer::unreadable(QStringLiteral("the challenges"), wrongFields(fields))});
               else
                   answer({challenges, std::nullopt});
           });
}

void RemoteLeaderboardService::challengePlayer(const QString &playerId, const QString &displayName,
                                               const QString &leaderboardId, qint64 score, const QString &message,
                                               Done done)
{
    QJsonObject body{{QStringLiteral("to"), displayName},
                     {QStringLiteral("leaderboardId"), leaderboardId},
                     {QStringLiteral("score"), score}};
    // An empty message is left out rather than sent as empty text; loadChallenges accepts a
    // challenge without one.
    if (!message.isEmpty())
        body.insert(QStringLiteral("message"), message);
    sendAs(playerId, {"POST", QStringLiteral("/challenges"), {}, body, {}, QStringLiteral("the challenge")},
           doneOnly(std::move(done)));
}

void RemoteLeaderboardService::loadBoard(const BoardRequest &request, const QString &playerId,
                                         Answer<QList<LeaderboardEntry>> answer)
{
    const QString what = QStringLiteral("the board %1").arg(request.leaderboardId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("period"), periodName(request.period));
    query.addQueryItem(QStringLiteral("scope"), request.scope == BoardScope::MyGroup ? QStringLiteral("group")
                                                                                      : QStringLiteral("everyone"));
    query.addQueryItem(QStringLiteral("view"), request.page == BoardPage::AroundPlayer ? QStringLiteral("around")
                                                                                        : QStringLiteral("top"));
    // Brings the count into the range from 1 to maximumCount: 0 or a negative count asks for one
    // line.
    query.addQueryItem(QStringLiteral("count"),
                       QString::number(std::clamp(request.count, 1, BoardRequest::maximumCount)));
    sendAs(playerId, {"GET", QStringLiteral("/boards/") + segment(request.leaderboardId), query, {}, {}, what},
           [this, what, answer = std::move(answer)](const ServerAnswer &reply) {
               if (reply.error) {
                   answer({{}, reply.error});
                   return;
               }
               JsonFields fields(reply.json);
               QList<LeaderboardEntry> lines;
               for (const QJsonValue &item : fields.array("lines")) {
                   JsonFields line(item.toObject());
                   const LeaderboardEntry entry{int(line.integer("rank")), line.text("playerId"),
                                                line.text("displayName"), line.integer("value"),
                                                line.time("reachedAt"), line.boolean("isCaller")};
                   // One bad line refuses the whole board, so a page with gaps in its ranks is not
                   // shown as complete.
                   if (!item.isObject() || !line.isWhole()) {
                       answer({{}, ServerAnswer::unreadable(what, QStringLiteral("a line is not whole"))});
                       return;
                   }
                   // Remembers each name on the board, so loadPhoto can draw initials for players
                   // who never signed in here.
                   names.insert(entry.playerId, entry.displayName);
                   lines.append(entry);
               }
               if (!fields.isWhole())
                   answer({{}, ServerAnswer::unreadable(what, wrongFields(fields))});
               else
                   answer({lines, std::nullopt});
           });
}

void RemoteLeaderboardService::loadAchievements(const QString &playerId, Answer<QList<LeaderboardAchievement>> answer)
{
    sendAs(playerId, {"GET", QStringLiteral("/achievements"), {}, {}, {}, QStringLiteral("the achievements")},
           [playerId, answer = std::move(answer)](const ServerAnswer &reply) {
               if (reply.error) {
                   answer({{}, reply.error});
                   return;
               }
               JsonFields fields(reply.json);
               QList<LeaderboardAchievement> achievements;
               for (const QJsonValue &item : fields.array("achievements")) {
                   JsonFields achievement(item.toObject());
                   // The answer says nothing about a banner, so the flag is false.
                   achievements.append({achievement.text("achievementId"), achievement.number("percent"), false,
                                        playerId, achievement.time("reportedAt")});
                   // As with the other lists, one bad entry refuses them all and answer is called
                   // once.
                   if (!item.isObject() || !achievement.isWhole()) {
                       answer({{}, ServerAnswer::unreadable(QStringLiteral("the achievements"),
                                                            QStringLiteral("an achievement is not whole"))});
                       return;
                   }
               }
               if (!fields.isWhole())
                   answer({{}, ServerAnswer::unreadable(QStringLiteral("the achievements"), wrongFields(fields))});
               else
                   answer({achievements, std::nullopt});
           });
}

void RemoteLeaderboardService::loadPhoto(const QString &playerId, Answer<QImage> answer)
{
    // Needs no sign-in, so it goes through send without a token.
    Call call{"GET", QStringLiteral("/players/%1/photo").arg(segment(playerId)), {}, {}, {},
              QStringLiteral("the photo")};
    // Asks for a PNG instead of JSON, and makes send apply the size limit for photos.
    call.answerBody = ServerAnswer::Body::Picture;
    send(call, [this, playerId, answer = std::move(answer)](const ServerAnswer &reply) {
        // A player who chose no photo is shown with their initials, as anywhere else.
        const QString name = names.value(playerId);
        // Tested before the error, so a missing photo is not passed on as a failure. The name is
        // known only after a sign-in or a board brought it; without one the reply is treated like
        // any other.
        if (reply.status == 404 && !name.isEmpty()) {
            answer({InitialsAvatar::render(name, photoSize), std::nullopt});
            return;
        }
        if (reply.error) {
            answer({{}, reply.error});
            return;
        }
        const QImage photo = PlayerPhoto::decode(reply.bytes);
        if (photo.isNull())
            answer({{}, ServerAnswer::unreadable(QStringLiteral("the photo"), QStringLiteral("not a picture"))});
        else
            answer({photo, std::nullopt});
    });
}
