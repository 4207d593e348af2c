#pragma once

#include "PropertyListShape.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property lists (XML or binary) read into Qt values: arrays become
// QVariantList, dictionaries QVariantMap, and scalars their Qt types.
class PropertyList
{
public:
    // The most a list may make of itself, far beyond any list the game
    // reads (a story pack nests 2 deep): a list beyond it is refused before
    // libplist parses it, as libplist would crash or run for minutes on it.
    static constexpr PropertyListShape limits{32, 250'000, 16 * 1024 * 1024};

    // The parsed root, or none with a reason in *error when the bytes are not
    // a property list, or one beyond the limits.
    static std::optional<QVariant> fromData(const QByteArray &data, QString *error = nullptr);
};
