#include "PushPayload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// The deepest nesting of arrays and objects, counted before the parser sees
// the text so that a hostile one never recurses far.
int nestingDepth(const QByteArray &bytes)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

PushPayload::Parsed PushPayload::parse(const QByteArray &bytes)
{
    if (bytes.size() > maxSize)
        return {std::nullopt, QStringLiteral("it is %1 bytes, more than %2").arg(bytes.size()).arg(maxSize)};
    if (nestingDepth(bytes) > maxDepth)
        return {std::nullopt, QStringLiteral("it is nested more than %1 levels deep").arg(maxDepth)};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("it is not JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset)};
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("it is not a JSON object")};
    return {document.object().toVariantMap(), {}};
}
