#include "Groups.h"

#include "JoinCode.h"
#include "LeaderboardStorage.h"

namespace {

// A code that is taken already is drawn again; taken five times in a row,
// with far more codes than groups, says the random source is broken.
constexpr int drawsPerGroup = 5;

} // namespace

Groups::Groups(LeaderboardStorage &storage, Clock clock, QRandomGenerator &random)
    : storage(storage)
    , clock(std::move(clock))
    , random(random)
{
}

Outcome<QString> Groups::create(const PlayerRecord &creator)
{
    for (int draw = 0; draw < drawsPerGroup; ++draw) {
        const QString code = JoinCode::generate(random);
        const StorageStatus added = storage.addGroup(code, clock());
        if (added == StorageStatus::Conflict)
            continue;
        if (added != StorageStatus::Done || storage.joinGroup(creator.playerId, code) != StorageStatus::Done)
            break;
        return code;
    }
    return Refusal::unavailable();
}

Outcome<QString> Groups::join(const PlayerRecord &player, const QString &typedCode)
{
    const std::optional<QString> code = JoinCode::read(typedCode);
    const StorageStatus joined = code ? storage.joinGroup(player.playerId, *code) : StorageStatus::Absent;
    if (joined == StorageStatus::Absent)
        return unknownGroup();
    if (joined != StorageStatus::Done)
        return Refusal::unavailable();
    return *code;
}

Refusal Groups::unknownGroup()
{
    return Refusal::unknown("unknown_group", QStringLiteral("No group has that join code."));
}
