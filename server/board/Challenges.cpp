#include "Challenges.h"

#include "LeaderboardStorage.h"
#include "PlayerName.h"
#include "ReportedValues.h"

#include <QUuid>

Challenges::Challenges(LeaderboardStorage &storage, Clock clock)
    : storage(storage)
    , clock(std::move(clock))
{
}

Outcome<ChallengeRecord> Challenges::issue(const PlayerRecord &issuer, const Dare &dare)
{
    QString problem;
    const QString name = PlayerName::checked(dare.receiverName, &problem);
    for (const QString &found : {ReportedValues::identifierProblem(dare.leaderboardId),
                                 ReportedValues::scoreProblem(dare.score), ReportedValues::messageProblem(dare.message)}) {
        if (problem.isEmpty())
            problem = found;
    }
    if (!problem.isEmpty())
        return Refusal::invalid("invalid_challenge", problem);

    // A hidden player is as unknown to other players as one never seen.
    const Stored<PlayerRecord> receiver = storage.playerWithNameKey(PlayerName::key(name));
    if (receiver.status == StorageStatus::Failed)
        return Refusal::unavailable();
    if (!receiver.isDone() || receiver.value.isHidden)
        return Refusal::unknown("unknown_player", QStringLiteral("No player is named \"%1\".").arg(name));
    if (receiver.value.playerId == issuer.playerId)
        return Refusal::invalid("invalid_challenge", QStringLiteral("A player cannot challenge themselves."));

    const ChallengeRecord challenge{QUuid::createUuid().toString(QUuid::WithoutBraces),
                                    issuer.playerId,
                                    issuer.displayName,
                                    receiver.value.playerId,
                                    dare.leaderboardId,
                                    dare.score,
                                    dare.message,
                                    clock(),
                                    {}};
    if (storage.addChallenge(challenge) != StorageStatus::Done)
        return Refusal::unavailable();
    return challenge;
}

Outcome<QList<ChallengeRecord>> Challenges::received(const PlayerRecord &player)
{
    const Stored<QList<ChallengeRecord>> challenges = storage.challengesReceived(player.playerId);
    if (!challenges.isDone())
        return Refusal::unavailable();
    return challenges.value;
}
