#include "XmlPropertyListScan.h"

#include <algorithm>

namespace {

// Moves at onto the end of a double-quoted stretch that opens there. False
// when the stretch never ends: libplist then reads on to the end of the text.
bool xmlStepOverQuoted(QByteArrayView xml, qsizetype &at)
{
    if (xml.at(at) == '"')
        at = xml.indexOf('"', at + 1);
    return at >= 0;
}

// Where needle next stands from `from`, as libplist searches for the end of
// a comment, a section or a declaration; -1 when it is not found.
qsizetype xmlFind(QByteArrayView xml, qsizetype from, QByteArrayView needle, bool skipQuoted)
{
    for (qsizetype at = from; at < xml.size(); ++at) {
        if (xml.sliced(at).startsWith(needle))
            return at;
        if (skipQuoted && !xmlStepOverQuoted(xml, at))
            return -1;
    }
    return -1;
}

// Where the first of the characters stands from `from`, as libplist looks
// for the end of a tag's name or of the tag; -1 when none does.
qsizetype xmlFindAnyOf(QByteArrayView xml, qsizetype from, QByteArrayView characters, bool skipQuoted)
{
    for (qsizetype at = from; at < xml.size(); ++at) {
        if (skipQuoted && !xmlStepOverQuoted(xml, at))
            return -1;
        if (characters.contains(xml.at(at)))
            return at;
    }
    return -1;
}

// Just past the found marker, or -1 when it was not found.
qsizetype xmlPast(qsizetype found, qsizetype markerSize)
{
    return found < 0 ? -1 : found + markerSize;
}

} // namespace

PropertyListShape XmlPropertyListScan::shape(QByteArrayView xml)
{
    PropertyListShape shape;
    // No text or data is longer than the file that holds it.
    shape.bytes = xml.size();
    qint64 depth = 0;
    // libplist puts whatever follows an empty root inside it, and reads no
    // further once the root is closed: so nothing closes the root here,
    // which at worst overstates what follows a closed one.
    qint64 lowest = 0;
    qsizetype at = xml.indexOf('<');
    while (at >= 0) {
        const QByteArrayView markup = xml.sliced(at);
        qsizetype end = -1; // just past the markup
        if (markup.startsWith("<?")) {
            end = xmlPast(xmlFind(xml, at + 1, "?>", true), 2);
        } else if (markup.startsWith("<!--")) {
            end = xmlPast(xmlFind(xml, at + 4, "-->", false), 3);
        } else if (markup.startsWith("<![CDATA[")) {
            end = xmlPast(xmlFind(xml, at + 9, "]]>", false), 3);
        } else if (markup.startsWith("<!DOCTYPE")) {
            const qsizetype stop = xmlFindAnyOf(xml, at + 9, "[>", true);
            end = stop >= 0 && xml.at(stop) == '[' ? xmlPast(xmlFind(xml, stop, "]>", true), 2) : xmlPast(stop, 1);
        } else {
            const qsizetype nameEnd = xmlFindAnyOf(xml, at + 1, " \t\r\n<>", false);
            const qsizetype tagEnd = nameEnd >= 0 && xml.at(nameEnd) != '>' ? xmlFindAnyOf(xml, nameEnd, "<>", true)
                                                                             : nameEnd;
            if (tagEnd < 0 || xml.at(tagEnd) != '>')
                break;
            // libplist reads the name as a C string: it ends at a NUL, and at
            // the slash of an empty tag written without a space before it.
            const bool empty = xml.at(tagEnd - 1) == '/';
            QByteArrayView name = xml.sliced(at + 1, std::min(nameEnd, empty ? tagEnd - 1 : nameEnd) - at - 1);
            if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
                name = name.first(nul);
            if (name == "/array" || name == "/dict") {
                depth = std::max(lowest, depth - 1);
            } else if (!name.startsWith('/') && name != "plist") {
                const bool isRoot = shape.values++ == 0;
                if (name == "array" || name == "dict") {
                    // An empty one is a level too, closed as it opens.
                    shape.depth = std::max(shape.depth, depth + 1);
                    lowest = isRoot ? 1 : lowest;
                    depth = std::max(lowest, depth + (empty ? 0 : 1));
                }
            }
            end = tagEnd + 1;
        }
        at = end < 0 ? -1 : xml.indexOf('<', end);
    }
    return shape;
}
