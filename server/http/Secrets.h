#pragma once

#include <QByteArray>

class QHttpServerRequest;

// The secrets a player holds: the access token the server issues at each
// sign-in, and the device key the client makes once and keeps. The server
// stores neither, only their SHA-256 hashes, so a copy of its database signs
// nobody in.
class Secrets
{
public:
    // 256 bits from the system's secure random source, as 43 characters of
    // unpadded base64url.
    static QByteArray newToken();
    static QByteArray hash(const QByteArray &secret);
    // Whether a device key is long enough to be guessed by nobody (at least
    // 128 bits as base64url) and no longer than a key needs to be.
    static bool isDeviceKey(const QByteArray &key);
    // The token after "Bearer " in the Authorization header; empty when
    // there is none or it is not shaped like a token.
    static QByteArray bearerToken(const QHttpServerRequest &request);
};
