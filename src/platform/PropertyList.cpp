#include "PropertyList.h"

#include "BinaryPropertyList.h"
#include "XmlPropertyListScan.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Property-list dates count seconds from the first moment of 2001, UTC.
const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

struct PlistDeleter
{
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};

QString takeString(char *raw)
{
    const QString text = QString::fromUtf8(raw);
    std::free(raw);
    return text;
}

// By recursion, which the depth limit keeps a few dozen calls deep.
QVariant toVariant(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        // libplist aborts when asked for a copy of a text holding a NUL
        // character, and the length it records may count bytes past the NUL
        // that its buffer no longer holds: the text ends at its first NUL.
        uint64_t length = 0;
        const char *value = plist_get_string_ptr(node, &length);
        return value ? QString::fromUtf8(value, qsizetype(strnlen(value, length))) : QString();
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return referenceDate.addMSecs(qint64(seconds) * 1000 + microseconds / 1000);
    }
    case PLIST_DATA: {
        char *bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        QByteArray data(bytes, qsizetype(length));
        std::free(bytes);
        return data;
    }
    case PLIST_ARRAY: {
        // Walked with an iterator: libplist finds an item by its index by
        // walking from the start of the array, which made a long pack take
        // minutes to read.
        QVariantList list;
        list.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            list.append(toVariant(item));
        }
        std::free(iter);
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key)
                break;
            map.insert(takeString(key), toVariant(value));
        }
        std::free(iter);
        return map;
    }
    case PLIST_KEY: // read with its dictionary, never as a value
    case PLIST_UID:
    case PLIST_NONE:
        break;
    }
    return {};
}

// Says why the bytes give no list, to a caller that asks.
std::nullopt_t refusal(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// What the bytes make of themselves once parsed, or none when they are a
// binary list libplist could abort on.
std::optional<PropertyListShape> shapeOf(const QByteArray &data)
{
    if (!BinaryPropertyList::isBinary(data))
        return XmlPropertyListScan::shape(data);
    const std::optional<BinaryPropertyList> list = BinaryPropertyList::open(data);
    if (!list || list->hasUnsafeText())
        return std::nullopt;
    return list->shape(PropertyList::limits);
}

// How the shape goes beyond the limits, or empty when it does not.
QString excessOf(const PropertyListShape &shape)
{
    const PropertyListShape &limits = PropertyList::limits;
    if (shape.depth > limits.depth)
        return QStringLiteral("its arrays and dictionaries nest more than %1 deep").arg(limits.depth);
    if (shape.values > limits.values)
        return QStringLiteral("it holds more than %1 values").arg(limits.values);
    if (shape.bytes > limits.bytes)
        return QStringLiteral("its texts and data come to more than %1 MB").arg(limits.bytes / (1024 * 1024));
    return {};
}

} // namespace

std::optional<QVariant> PropertyList::fromData(const QByteArray &file, QString *error)
{
    // Some editors start a UTF-8 text with a byte-order mark, which the
    // parser refuses as not a property list.
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray data = file.startsWith(byteOrderMark) ? file.sliced(byteOrderMark.size()) : file;
    if (data.isEmpty())
        return refusal(error, QStringLiteral("the file is empty"));
    if (data.size() > limits.bytes)
        return refusal(error, QStringLiteral("the file is too large"));
    const std::optional<PropertyListShape> shape = shapeOf(data);
    if (!shape)
        return refusal(error, QStringLiteral("a damaged binary property list, or one with a NUL character in a text"));
    if (const QString excess = excessOf(*shape); !excess.isEmpty())
        return refusal(error, excess);
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    std::unique_ptr<void, PlistDeleter> owner(root);
    if (!root)
        return refusal(error, QStringLiteral("not a property list"));
    return toVariant(root);
}
