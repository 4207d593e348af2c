#include "Secrets.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace {

constexpr int tokenBytes = 32;
constexpr qsizetype tokenLength = 43;
constexpr qsizetype shortestDeviceKey = 22;
constexpr qsizetype longestDeviceKey = 128;

bool isBase64Url(const QByteArray &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

} // namespace

QByteArray Secrets::newToken()
{
    std::array<quint32, tokenBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char *>(words.data()), tokenBytes)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray Secrets::hash(const QByteArray &secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

bool Secrets::isDeviceKey(const QByteArray &key)
{
    return key.size() >= shortestDeviceKey && key.size() <= longestDeviceKey && isBase64Url(key);
}

QByteArray Secrets::bearerToken(const QHttpServerRequest &request)
{
    const QByteArray header = request.value("Authorization").trimmed();
    static const QByteArray scheme("Bearer ");
    if (!header.startsWith(scheme))
        return {};
    const QByteArray token = header.mid(scheme.size()).trimmed();
    return token.size() == tokenLength && isBase64Url(token) ? token : QByteArray();
}
