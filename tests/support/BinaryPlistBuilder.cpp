/*
 * Collects encoded objects in memory and joins them into a binary property list: header, objects,
 * offset table, trailer. The public add methods encode their content and hand it to add, which
 * puts the marker in front. An object's position in the list is its index, and only build turns
 * indexes into file offsets.
 */
#include "BinaryPlistBuilder.h"

namespace {

// Object indexes and offsets are written in 4 bytes each.
constexpr int numberSize = 4;

QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

} // namespace

quint64 BinaryPlistBuilder::add(uchar type, quint64 count, const QByteArray &items)
{
    // The marker's low half holds a count up to 14; 15 says that the count follows as an integer,
    // 0x12 announcing 4 bytes. So 14 characters give 0x5E, and 20 give 0x5F 0x12 00 00 00 14.
    QByteArray object(1, char(type << 4 | qMin<quint64>(count, 0x0F)));
    if (count >= 0x0F)
        object += char(0x12) + bigEndian(count, 4);
    objects.append(object + items);
    return quint64(objects.size() - 1);
}

quint64 BinaryPlistBuilder::addText(const QByteArray &ascii)
{
    return add(0x5, quint64(ascii.size()), ascii);
}

quint64 BinaryPlistBuilder::addArray(const QList<quint64> &items)
{
    QByteArray references;
    for (quint64 item : items)
        references += bigEndian(item, numberSize);
    return add(0xA, quint64(items.size()), references);
}

quint64 BinaryPlistBuilder::addDictionary(const QList<std::pair<quint64, quint64>> &entries)
{
    // The format wants all the keys before all the values, and the count is of pairs, not of
    // references.
    QByteArray keys;
    QByteArray values;
    for (const auto &[key, value] : entries) {
        keys += bigEndian(key, numberSize);
        values += bigEndian(value, numberSize);
    }
    return add(0xD, quint64(entries.size()), keys + values);
}

QByteArray BinaryPlistBuilder::build(quint64 top) const
{
    QByteArray list("bplist00");
    QByteArray offsets;
    for (const QByteArray &object : objects) {
        // Taken before the object is appended, so it is where the object starts: 8 for the first,
        // just past the header.
        offsets += bigEndian(quint64(list.size()), numberSize);
        list += object;
    }
    const quint64 offsetTable = quint64(list.size());
    list += offsets;
    list += QByteArray(6, '\0') + char(numberSize) + char(numberSize);
    list += bigEndian(quint64(objects.size()), 8) + bigEndian(top, 8) + bigEndian(offsetTable, 8);
    return list;
}
