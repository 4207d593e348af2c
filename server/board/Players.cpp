/*
 * Signs players in, finds them by token, hides them and fetches their photos, turning each storage
 * status into a value or a Refusal. Names pass through PlayerName first: the checked form is for
 * showing, its key for finding the player. Signing in checks the request and the group before it
 * writes the player, and joins the group last, since joining needs the player's id. No player is
 * kept here between calls; the storage holds them all.
 */
#include "Players.h"

#include "Groups.h"
#include "JoinCode.h"
#include "LeaderboardStorage.h"
#include "PlayerName.h"

#include <QUuid>

namespace {

Refusal nameTaken(const QString &name)
{
    return {Refusal::Reason::Taken, QStringLiteral("name_taken"),
            QStringLiteral("The name \"%1\" belongs to another player. Choose another name.").arg(name)};
}

} // namespace

Players::Players(LeaderboardStorage &storage, Clock clock)
    : storage(storage)
    , clock(std::move(clock))
{
}

// Looks the name up by its key and then either adds a player or renews the one found. Everything
// that can be refused without writing, such as a bad name or an unknown join code, is settled
// first, so a mistyped code does not leave a new player behind.
Outcome<Players::SignedIn> Players::signIn(const SignIn &request)
{
    QString problem;
    const QString name = PlayerName::checked(request.displayName, &problem);
    // An empty name stands for a refusal, with the reason in problem.
    if (name.isEmpty())
        return Refusal::invalid("invalid_name", problem);
    std::optional<QString> joinCode;
    if (!request.joinCode.isEmpty()) {
        joinCode = JoinCode::read(request.joinCode);
        if (!joinCode)
            return Groups::unknownGroup();
        const StorageStatus group = storage.groupExists(*joinCode);
        if (group != StorageStatus::Done)
            return group == StorageStatus::Absent ? Groups::unknownGroup() : Refusal::unavailable();
    }

    // The key finds "ANN" where "Ann" signed up. A known player's record is used as stored, so the
    // name keeps its first spelling.
    const Stored<PlayerRecord> known = storage.playerWithNameKey(PlayerName::key(name));
    if (known.status == StorageStatus::Failed)
        return Refusal::unavailable();
    const bool isNew = known.status == StorageStatus::Absent;
    PlayerRecord player = isNew ? PlayerRecord{QUuid::createUuid().toString(QUuid::WithoutBraces), name,
                                               PlayerName::key(name)}
                                : known.value;
    // These two come from the request for new and known players alike, replacing what the stored
    // record said.
    player.isUnderage = request.isUnderage;
    player.deviceKeyHash = request.deviceKeyHash;
    const SignInRecord record{player, request.tokenHash, request.photoPng, clock()};
    // Another device may take a free name between the look and the write;
    // the storage refuses the second one as it would a name long taken.
    const StorageStatus stored = isNew ? storage.addPlayer(record) : storage.renewSignIn(record);
    // Both statuses are answered as a taken name, so the player is asked to choose another one
    // rather than to try later.
    if (stored == StorageStatus::Conflict || stored == StorageStatus::Absent)
        return nameTaken(name);
    if (stored != StorageStatus::Done)
        return Refusal::unavailable();

    if (joinCode) {
        if (storage.joinGroup(player.playerId, *joinCode) != StorageStatus::Done)
            return Refusal::unavailable();
        // The record was filled before the join, so the new group is set by hand for the answer.
        // Without a join code, a known player's answer keeps the group from the stored record.
        player.groupCode = *joinCode;
    }
    return SignedIn{player, isNew};
}

Outcome<PlayerRecord> Players::withToken(const QByteArray &tokenHash)
{
    const Stored<PlayerRecord> player = storage.playerWithToken(tokenHash);
    // Told apart from a storage failure, so that a player is not sent to sign in again when the
    // records merely cannot be reached.
    if (player.status == StorageStatus::Absent)
        return Refusal::notSignedIn(QStringLiteral("Sign in again: the access token is not known."));
    if (!player.isDone())
        return Refusal::unavailable();
    return player.value;
}

Outcome<PlayerRecord> Players::setHidden(const QString &displayName, bool hidden)
{
    QString problem;
    const QString name = PlayerName::checked(displayName, &problem);
    if (name.isEmpty())
        return Refusal::invalid("invalid_name", problem);
    const QString key = PlayerName::key(name);
    const StorageStatus set = storage.setHidden(key, hidden);
    if (set == StorageStatus::Absent)
        return Refusal::unknown("unknown_player", QStringLiteral("No player is named \"%1\".").arg(name));
    // Read back after the change, so that the answer is the record as it now stands.
    const Stored<PlayerRecord> player = set == StorageStatus::Done ? storage.playerWithNameKey(key)
                                                                   : Stored<PlayerRecord>{};
    if (!player.isDone())
        return Refusal::unavailable();
    return player.value;
}

Outcome<QByteArray> Players::photo(const QString &playerId)
{
    const Stored<QByteArray> png = storage.photo(playerId);
    if (png.status == StorageStatus::Absent)
        return Refusal::unknown("no_photo", QStringLiteral("That player has no photo."));
    if (!png.isDone())
        return Refusal::unavailable();
    return png.value;
}
