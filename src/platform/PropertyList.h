#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property lists (XML or binary) read into Qt values: arrays become
// QVariantList, dictionaries QVariantMap, and scalars their Qt types.
class PropertyList
{
public:
    // The parsed root, or none with a reason in *error when the bytes are not
    // a property list.
    static std::optional<QVariant> fromData(const QByteArray &data, QString *error = nullptr);
};
