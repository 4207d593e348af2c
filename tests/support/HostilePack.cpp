/*
 * Builds property lists that are too deep, too large or damaged, and pairs each with the refusal
 * expected for it. The binary ones go through BinaryPlistBuilder, whose indexes follow the order
 * of the add calls: the numbers passed to build and the index sums in nestedBinary and
 * valuesDoubling depend on that order, so an object added earlier shifts them.
 */
#include "HostilePack.h"

#include "BinaryPlistBuilder.h"

namespace {

const QString tooDeep = QStringLiteral("its arrays and dictionaries nest more than 32 deep");
const QString tooManyValues = QStringLiteral("it holds more than 250000 values");

// A pack of count stories, each a dictionary, all of them the same record.
QByteArray storiesSharingOneRecord(int count)
{
    BinaryPlistBuilder list;
    const quint64 record = list.addDictionary({});
    list.addArray(QList<quint64>(count, record));
    // The record is object 0 and the array object 1.
    return list.build(1);
}

// A pack of count stories, each its own dictionary, their key and text
// shared as a binary writer shares them.
QByteArray storiesSharingKeyAndText(int count)
{
    BinaryPlistBuilder list;
    const quint64 key = list.addText("Story");
    const quint64 text = list.addText("The `cat` sat.");
    QList<quint64> records;
    // Each story costs 17 bytes: 9 for its dictionary, 4 for its offset and 4 for the array's
    // reference. 100,000 of them fit in about 1.7 MB, yet come to over 300,000 values when key and
    // text count at every place.
    for (int s = 0; s < count; ++s)
        records.append(list.addDictionary({{key, text}}));
    return list.build(list.addArray(records));
}

// A pack of places stories sharing one text of length characters.
QByteArray storiesSharingOneText(int places, int length)
{
    BinaryPlistBuilder list;
    const quint64 key = list.addText("Story");
    const quint64 text = list.addText(QByteArray(length, 'x'));
    const quint64 record = list.addDictionary({{key, text}});
    list.addArray(QList<quint64>(places, record));
    // The key is object 0, the text 1, the record 2 and the array 3. The text is stored once, so
    // 20 places of 1 MB take about 1 MB in the file but 20 MB when read out at each place.
    return list.build(3);
}

// Arrays each holding the next twice: 2^levels values from levels objects.
QByteArray valuesDoubling(int levels)
{
    BinaryPlistBuilder list;
    // Array n names object n + 1, which is not added yet; the last array names the text added
    // after the loop. With 2 levels, object 0 holds 1 twice and object 1 holds the text, object 2,
    // twice, so the text is reached 4 times.
    for (int level = 0; level < levels; ++level)
        list.addArray({quint64(level + 1), quint64(level + 1)});
    list.addText("x");
    return list.build();
}

} // namespace

QByteArray HostilePack::xml(const QByteArray &root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + root + "</plist>\n";
}

// The empty innermost element is itself one level, so depth - 1 others go around it; depth must be
// at least 1.
QByteArray HostilePack::nestedXml(int depth, bool dictionaries)
{
    // The innermost is empty, as in the binary ones.
    if (dictionaries) {
        return xml(QByteArray("<dict><key>k</key>").repeated(depth - 1) + "<dict/>"
                   + QByteArray("</dict>").repeated(depth - 1));
    }
    return xml(QByteArray("<array>").repeated(depth - 1) + "<array/>" + QByteArray("</array>").repeated(depth - 1));
}

QByteArray HostilePack::nestedBinary(int depth, bool dictionaries)
{
    BinaryPlistBuilder list;
    const quint64 key = dictionaries ? list.addText("k") : 0;
    // A key takes index 0 and moves the containers up by one. Dictionaries 3 deep are objects 1, 2
    // and 3: 1 holds 2, 2 holds 3, and 3 is empty.
    const quint64 first = key + (dictionaries ? 1 : 0);
    for (int level = 0; level < depth; ++level) {
        const quint64 inner = first + quint64(level) + 1;
        const bool innermost = level == depth - 1;
        if (dictionaries)
            list.addDictionary(innermost ? QList<std::pair<quint64, quint64>>() : QList{std::pair{key, inner}});
        else
            list.addArray(innermost ? QList<quint64>() : QList{inner});
    }
    return list.build(first);
}

QList<HostilePack> HostilePack::all()
{
    const QString damaged = QStringLiteral("a damaged binary property list");
    BinaryPlistBuilder holdingItself;
    // The array is object 0, so its one reference is to itself.
    holdingItself.addArray({0});
    // Only the 20 MB word is larger than 2 MB. The others have to stay below that, or they would
    // break the size limit as well as the one their refusal names.
    return {
        {"xml_arrays_nested_100000_deep", nestedXml(100'000, false), tooDeep},
        {"binary_arrays_nested_100000_deep", nestedBinary(100'000, false), tooDeep},
        {"binary_dictionaries_nested_100000_deep", nestedBinary(100'000, true), tooDeep},
        {"xml_100000_stories", xml("<array>" + QByteArray("<dict/>").repeated(100'000) + "</array>"),
         QStringLiteral("it holds 100000 stories; a pack may hold at most 1000")},
        {"binary_100000_stories_of_one_record", storiesSharingOneRecord(100'000),
         QStringLiteral("it holds 100000 stories; a pack may hold at most 1000")},
        {"binary_100000_stories", storiesSharingKeyAndText(100'000), tooManyValues},
        {"xml_a_word_of_20_mb",
         xml("<array><dict><key>Story</key><string>" + QByteArray(20 * 1024 * 1024, 'x') + "</string></dict></array>"),
         QStringLiteral("it is larger than 2 MB; a pack may be at most that large")},
        {"binary_a_word_of_1_mb_in_20_stories", storiesSharingOneText(20, 1024 * 1024),
         QStringLiteral("its texts and data come to more than 16 MB")},
        {"binary_values_doubling_30_times", valuesDoubling(30), tooManyValues},
        {"binary_array_holding_itself", holdingItself.build(), damaged},
    };
}
