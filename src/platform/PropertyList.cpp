#include "PropertyList.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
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
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        list.reserve(size);
        for (uint32_t i = 0; i < size; ++i)
            list.append(toVariant(plist_array_get_item(node, i)));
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

quint64 bigEndian(const uchar *bytes, qsizetype size)
{
    quint64 value = 0;
    for (qsizetype i = 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Whether a binary list holds a UTF-16 text with U+0000 in it, or is too
// damaged to be looked through for one. libplist hands out a dictionary key
// only as a C string and aborts the process when the key's length is not
// that of its C string, which is what U+0000 in a UTF-16 key gives; such a
// list is refused before libplist parses it. Every object the offset table
// names is looked at, so nothing libplist could reach is missed.
bool couldAbortLibplist(const QByteArray &data)
{
    constexpr qsizetype trailerSize = 32;
    if (!data.startsWith("bplist00"))
        return false;
    if (data.size() < 8 + trailerSize)
        return true;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const auto size = quint64(data.size());
    const uchar *trailer = bytes + size - trailerSize;
    const int offsetSize = trailer[6];
    const quint64 objectCount = bigEndian(trailer + 8, 8);
    const quint64 table = bigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || table >= size || objectCount > (size - table) / quint64(offsetSize))
        return true;
    for (quint64 object = 0; object < objectCount; ++object) {
        const quint64 offset = bigEndian(bytes + table + object * quint64(offsetSize), offsetSize);
        if (offset >= size)
            return true;
        const uchar marker = bytes[offset];
        if ((marker & 0xF0) != 0x60)
            continue;
        quint64 units = marker & 0x0F;
        quint64 at = offset + 1;
        if (units == 0x0F) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (at >= size || (bytes[at] & 0xF0) != 0x10)
                return true;
            const qsizetype countSize = qsizetype(1) << (bytes[at] & 0x0F);
            if (countSize > 8 || countSize >= qsizetype(size - at))
                return true;
            units = bigEndian(bytes + at + 1, countSize);
            at += 1 + quint64(countSize);
        }
        if (units > (size - at) / 2)
            return true;
        for (const quint64 end = at + units * 2; at < end; at += 2) {
            if (bytes[at] == 0 && bytes[at + 1] == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<QVariant> PropertyList::fromData(const QByteArray &file, QString *error)
{
    // Some editors start a UTF-8 text with a byte-order mark, which the
    // parser refuses as not a property list.
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray data = file.startsWith(byteOrderMark) ? file.sliced(byteOrderMark.size()) : file;
    if (data.isEmpty() || data.size() > std::numeric_limits<int32_t>::max()) {
        if (error)
            *error = data.isEmpty() ? QStringLiteral("the file is empty")
                                    : QStringLiteral("the file is too large");
        return std::nullopt;
    }
    if (couldAbortLibplist(data)) {
        if (error)
            *error = QStringLiteral("a damaged binary property list, or one with a NUL character in a text");
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    std::unique_ptr<void, PlistDeleter> owner(root);
    if (!root) {
        if (error)
            *error = QStringLiteral("not a property list");
        return std::nullopt;
    }
    return toVariant(root);
}
