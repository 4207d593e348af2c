/*
 * Keeps this device's key and the players' sign-in tokens in one SQLite file in the given folder.
 * Tokens are filed by server and player together, so one player can hold a separate token for each
 * server, while the device key is shared by them all. Failures come back as an empty optional or
 * false.
 */
#include "ServerSignIns.h"

#include <QDir>
#include <QRandomGenerator>

#include <array>

namespace {

// The primary key and the CHECK together allow a single device row, which is what makes the INSERT
// OR IGNORE in deviceKey() keep the first key.
const char signInsScript[] = R"(
CREATE TABLE IF NOT EXISTS device (
    slot INTEGER PRIMARY KEY CHECK (slot = 1),
    device_key TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_token (
    server TEXT NOT NULL,
    player_id TEXT NOT NULL,
    token TEXT NOT NULL,
    PRIMARY KEY (server, player_id));
)";

const SqliteSchema signInsSchema{
    0x51524E53, // "QRNS"
    1,
    {},
    nullptr,
    signInsScript,
};

} // namespace

ServerSignIns::ServerSignIns(const QString &folder, std::chrono::milliseconds busyTimeout)
    : database(QDir(folder).filePath(fileName()), signInsSchema, busyTimeout)
{
}

QString ServerSignIns::fileName()
{
    return QStringLiteral("leaderboard-server.sqlite");
}

std::optional<QString> ServerSignIns::deviceKey()
{
    auto known = database.prepare("SELECT device_key FROM device WHERE slot = 1");
    if (known.next())
        return known.text(0);
    if (!database.isPersistent())
        return std::nullopt;
    // Eight 32-bit numbers make 32 bytes, or 43 characters of base64 once the one trailing '=' is
    // dropped.
    std::array<quint32, 8> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    const QString key = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bits.data()), qsizetype(sizeof(bits)))
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Another game on this profile may have made one meanwhile: its key stays.
    if (!database.prepare("INSERT OR IGNORE INTO device (slot, device_key) VALUES (1, ?1)").bind(key).run())
        return std::nullopt;
    // Read back instead of returning key: if the insert was ignored, the row holds a different
    // one.
    auto kept = database.prepare("SELECT device_key FROM device WHERE slot = 1");
    return kept.next() ? std::optional(kept.text(0)) : std::nullopt;
}

std::optional<QByteArray> ServerSignIns::token(const QString &server, const QString &playerId) const
{
    auto query = database.prepare("SELECT token FROM server_token WHERE server = ?1 AND player_id = ?2");
    if (!query.bind(server, playerId).next())
        return std::nullopt;
    return query.text(0).toLatin1();
}

bool ServerSignIns::setToken(const QString &server, const QString &playerId, const QByteArray &token)
{
    return database
        .prepare("INSERT INTO server_token (server, player_id, token) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (server, player_id) DO UPDATE SET token = excluded.token")
        .bind(server, playerId, QString::fromLatin1(token))
        .run();
}

// The token is part of the match: if A is refused after setToken() has stored B, no row is deleted
// and B stays.
bool ServerSignIns::forgetToken(const QString &server, const QString &playerId, const QByteArray &token)
{
    return database.prepare("DELETE FROM server_token WHERE server = ?1 AND player_id = ?2 AND token = ?3")
        .bind(server, playerId, QString::fromLatin1(token))
        .run();
}
