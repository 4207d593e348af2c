#pragma once

#include "LeaderboardService.h"
#include "ServerAnswer.h"
#include "ServerSignIns.h"

#include <QHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>

class JsonFields;
class QNetworkReply;

// The leaderboard service of a quorrin-server, spoken to over HTTP with JSON
// bodies: players on other machines share its boards. Each player's sign-in
// token and the device key stay in a private file of the profile folder.
// Every request has a time limit and a cap on the answer; one that does not
// come leaves the service out of reach, and it asks the server's health now
// and then until it answers again.
class RemoteLeaderboardService : public LeaderboardService
{
    Q_OBJECT

public:
    // The longest a request may go without a byte moving, and the largest
    // answers read: a board of a hundred lines is a few kilobytes, a photo
    // a 256-pixel PNG.
    static constexpr std::chrono::milliseconds defaultRequestTimeout{15000};
    static constexpr qsizetype largestAnswer = 1 << 20;
    static constexpr qsizetype largestPhoto = 4 << 20;
    // The side of the square photos the server keeps, in pixels.
    static constexpr int photoSize = 256;

    // server: an http or https address, with or without a path under which
    // the server's calls are. folder: the profile folder.
    RemoteLeaderboardService(const QUrl &server, const QString &folder,
                             std::chrono::milliseconds requestTimeout = defaultRequestTimeout,
                             QObject *parent = nullptr);
    // Answers still on their way are dropped, their completions never called.
    ~RemoteLeaderboardService() override;

    bool isReachable() const override { return reachable; }
    void lookAgain() override;
    bool knowsSignIn(const QString &playerId) const override;

    void authenticate(const QString &displayName, bool isUnderage, const QImage &photo,
                      const QString &groupCode, Answer<LeaderboardPlayer> answer) override;
    void joinGroup(const QString &playerId, const QString &joinCode, Answer<QString> answer) override;
    void createGroup(const QString &playerId, Answer<QString> answer) override;
    void submitScore(const LeaderboardScore &score, Done done) override;
    void submitAchievement(const LeaderboardAchievement &achievement, Done done) override;
    void resetAchievements(const QString &playerId, Done done) override;
    void loadChallenges(const QString &playerId, Answer<QList<LeaderboardChallenge>> answer) override;
    void challengePlayer(const QString &playerId, const QString &displayName, const QString &leaderboardId,
                         qint64 score, const QString &message, Done done) override;
    void loadBoard(const BoardRequest &request, const QString &playerId,
                   Answer<QList<LeaderboardEntry>> answer) override;
    void loadAchievements(const QString &playerId, Answer<QList<LeaderboardAchievement>> answer) override;
    void loadPhoto(const QString &playerId, Answer<QImage> answer) override;

private:
    using Handler = std::function<void(const ServerAnswer &)>;
    struct Call
    {
        QByteArray verb;
        QString path;
        QUrlQuery query;
        std::optional<QJsonObject> body;
        QByteArray token;
        QString what;
        ServerAnswer::Body answerBody = ServerAnswer::Body::Json;
    };

    void send(const Call &call, Handler handler);
    // Sends the call with the player's token; without one, answers the error.
    void sendAs(const QString &playerId, Call call, Handler handler);
    void answered(QNetworkReply *reply, const QByteArray &bytes, bool tooLarge, const Call &call,
                  const Handler &handler);
    void setReachable(bool isReachable);
    void askHealth();
    QUrl addressOf(const QString &path) const;
    // A done completion that hears only whether the call went through.
    static Handler doneOnly(Done done);
    // Done once the server's answer says what it kept: every field read
    // reads whole.
    static Handler doneWhenKept(const QString &what, Done done, std::function<void(JsonFields &)> read);
    // A handler that hears the group code the server answers.
    static Handler groupCodeOnly(const QString &what, Answer<QString> answer);
    template <typename T>
    void answerLater(Answer<T> answer, LeaderboardResult<T> result);

    QUrl server;
    QString serverKey;
    std::chrono::milliseconds requestTimeout;
    ServerSignIns signIns;
    QNetworkAccessManager network;
    QSet<QNetworkReply *> inFlight;
    // Players whose token is known to be kept, until the server refuses it.
    mutable QSet<QString> signedInPlayers;
    // Display names seen, for the initials of a player without a photo.
    QHash<QString, QString> names;
    bool reachable = true;
    bool askingHealth = false;
    QTimer healthTimer;
    std::chrono::milliseconds healthInterval;
};
