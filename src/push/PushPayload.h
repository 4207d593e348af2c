#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// A notification payload as it arrives from outside: checked for size,
// nesting and form before anything reads it.
class PushPayload
{
public:
    // As large as a real push payload may be.
    static constexpr qsizetype maxSize = 4096;
    // Real payloads are a few levels deep; this leaves room and no more.
    static constexpr int maxDepth = 8;

    struct Parsed
    {
        std::optional<QVariantMap> payload;
        QString reason; // why there is none
    };

    // The payload when bytes are one JSON object within the limits. JSON
    // integers stay integers.
    static Parsed parse(const QByteArray &bytes);
};
