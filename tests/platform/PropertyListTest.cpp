#include "BinaryPlistBuilder.h"
#include "HostilePack.h"
#include "PropertyList.h"
#include "QStringPrinter.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QString tooDeep = QStringLiteral("its arrays and dictionaries nest more than 32 deep");

// How deeply a read list's arrays and dictionaries nest.
qint64 depthOf(const QVariant &value)
{
    qint64 deepest = 0;
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            deepest = std::max(deepest, depthOf(item));
    } else if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant &item : value.toMap())
            deepest = std::max(deepest, depthOf(item));
    } else {
        return 0;
    }
    return deepest + 1;
}

TEST(PropertyList, ReadsXmlValuesIntoQtTypes)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>list</key><array><string>caf&#233;</string><integer>-3</integer><real>2.5</real><true/></array>
<key>when</key><date>2001-01-02T00:00:00Z</date>
</dict></plist>)";
    const std::optional<QVariant> root = PropertyList::fromData(xml);
    ASSERT_TRUE(root);
    const QVariantMap map = root->toMap();
    const QVariantList list = map.value(QStringLiteral("list")).toList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(0).toString(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(list.at(1).toLongLong(), -3);
    EXPECT_EQ(list.at(2).toDouble(), 2.5);
    EXPECT_EQ(list.at(3).toBool(), true);
    EXPECT_EQ(map.value(QStringLiteral("when")).toDateTime(), QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC));
}

TEST(PropertyList, GarbageIsNoneWithAReason)
{
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a plist at all"), QByteArray("bplist00\xff\xff", 10),
                                  QByteArray("<?xml version=\"1.0\"?><plist><array><string>open")}) {
        QString error;
        EXPECT_FALSE(PropertyList::fromData(bad, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// libplist aborts the process when it hands out a text holding a NUL
// character: such a text ends at its NUL, or the list is refused; the
// reader never crashes.
TEST(PropertyList, TextsWithNulCharactersNeverCrashTheReader)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::optional<QString> text; // the one text read, or none when refused
    };
    const Case cases[] = {
        {"a NUL in an XML string",
         QByteArray("<plist version=\"1.0\"><array><string>x") + '\0' + "y</string></array></plist>",
         QStringLiteral("x")},
        {"a NUL in a binary UTF-16 key",
         QByteArray::fromHex("62706c6973743030d101026200e900005178080b100000000000000101000000"
                             "00000000030000000000000000000000000000000012"),
         std::nullopt},
        {"a NUL in a binary UTF-16 string",
         QByteArray::fromHex("62706c6973743030a1016200e90000080a0000000000000101000000000000"
                             "00020000000000000000000000000000000f"),
         std::nullopt},
        {"binary UTF-16 texts without a NUL",
         QByteArray::fromHex("62706c6973743030d101026400630061006600e964201c00480069201d080b1400"
                             "0000000000010100000000000000030000000000000000000000000000001d"),
         QStringLiteral("caf\u00e9=\u201cHi\u201d")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QVariant> root = PropertyList::fromData(c.bytes, &error);
        ASSERT_EQ(root.has_value(), c.text.has_value()) << qPrintable(error);
        if (!root) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        if (root->typeId() == QMetaType::QVariantList) {
            EXPECT_EQ(root->toList().value(0).toString(), *c.text);
        } else {
            const QVariantMap map = root->toMap();
            ASSERT_EQ(map.size(), 1);
            EXPECT_EQ(map.firstKey() + QLatin1Char('=') + map.first().toString(), *c.text);
        }
    }
}

// libplist reads a binary list's arrays and dictionaries by recursion, and
// frees any list by recursion: a list nested deep enough crashes it. A list
// nesting deeper than the limit is refused before libplist sees it; one at
// the limit is read whole.
TEST(PropertyList, NestingBeyondTheLimitIsRefusedUnparsed)
{
    const auto limit = int(PropertyList::limits.depth);
    const struct
    {
        const char *form;
        QByteArray (*nested)(int, bool);
    } forms[] = {{"XML", &HostilePack::nestedXml}, {"binary", &HostilePack::nestedBinary}};
    for (const auto &form : forms) {
        for (bool dictionaries : {false, true}) {
            for (int depth : {limit, limit + 1, 100'000}) {
                SCOPED_TRACE(testing::Message()
                             << form.form << (dictionaries ? " dictionaries " : " arrays ") << depth);
                QString error;
                const std::optional<QVariant> root = PropertyList::fromData(form.nested(depth, dictionaries), &error);
                ASSERT_EQ(root.has_value(), depth <= limit) << qPrintable(error);
                if (root)
                    EXPECT_EQ(depthOf(*root), depth);
                else
                    EXPECT_EQ(error, tooDeep);
            }
        }
    }
}

// Nesting is measured from the markup as libplist reads it. Each level
// below opens an array, and most hide a "</array>" that closes nothing in
// markup libplist skips: a comment, a CDATA section, a quoted attribute, a
// processing instruction or a document type. libplist also reads a tag's
// name only up to a NUL byte. At the limit libplist reads every level; one
// level more is refused.
TEST(PropertyList, NestingIsMeasuredAsLibplistReadsTheMarkup)
{
    const auto limit = int(PropertyList::limits.depth);
    const struct
    {
        const char *name;
        QByteArray level;
    } cases[] = {
        {"a comment", "<array><!-- </array> -->"},
        {"a CDATA section in a string", "<array><string><![CDATA[</array>]]></string>"},
        {"a comment in a string", "<array><string>a<!--</array>-->b</string>"},
        {"a quoted attribute", "<array a=\"</array>\">"},
        {"a processing instruction", "<array><?p \"?></array>\"?>"},
        {"a document type", "<array><!DOCTYPE p [ <!ENTITY e \"</array>\"> ]>"},
        {"a document type without declarations", "<array><!DOCTYPE p \"</array>\">"},
        {"a NUL byte in the tag's name", QByteArray("<array\0y>", 9)},
    };
    for (const auto &c : cases) {
        for (int depth : {limit, limit + 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << depth);
            QString error;
            const QByteArray list = HostilePack::xml(c.level.repeated(depth) + QByteArray("</array>").repeated(depth));
            const std::optional<QVariant> root = PropertyList::fromData(list, &error);
            ASSERT_EQ(root.has_value(), depth <= limit) << qPrintable(error);
            if (root)
                EXPECT_EQ(depthOf(*root), depth);
            else
                EXPECT_EQ(error, tooDeep);
        }
    }
}

// libplist puts whatever follows an empty root array inside it.
TEST(PropertyList, WhatFollowsAnEmptyRootIsNestedInIt)
{
    const auto limit = int(PropertyList::limits.depth);
    for (int depth : {limit, limit + 1}) {
        SCOPED_TRACE(depth);
        const QByteArray inner =
            QByteArray("<array>").repeated(depth - 2) + "<array/>" + QByteArray("</array>").repeated(depth - 2);
        QString error;
        const std::optional<QVariant> root = PropertyList::fromData(HostilePack::xml("<array/>" + inner), &error);
        ASSERT_EQ(root.has_value(), depth <= limit) << qPrintable(error);
        if (root)
            EXPECT_EQ(depthOf(*root), depth);
        else
            EXPECT_EQ(error, tooDeep);
    }
}

// A binary list may name one object from many places, and libplist copies
// it to each: a few objects can make billions of values, or many megabytes
// of text from one. Values and bytes are counted at every place, and an
// object holding itself is damage.
TEST(PropertyList, SharedObjectsCountAtEveryPlace)
{
    BinaryPlistBuilder doubling;
    for (quint64 level = 0; level < 30; ++level)
        doubling.addArray({level + 1, level + 1});
    doubling.addText("x");

    BinaryPlistBuilder sharedText;
    const quint64 text = sharedText.addText(QByteArray(1024 * 1024, 'x'));
    sharedText.addArray(QList<quint64>(17, text));

    BinaryPlistBuilder holdingItself;
    holdingItself.addArray({0});

    BinaryPlistBuilder fewerPlaces;
    const quint64 fewerText = fewerPlaces.addText(QByteArray(1024 * 1024, 'x'));
    fewerPlaces.addArray(QList<quint64>(15, fewerText));

    const QByteArray manyValues = "<array>" + QByteArray("<true/>").repeated(PropertyList::limits.values) + "</array>";
    const QByteArray valuesAtTheLimit =
        "<array>" + QByteArray("<true/>").repeated(PropertyList::limits.values - 1) + "</array>";
    const struct
    {
        const char *name;
        QByteArray list;
        QString refusal; // empty: read
    } cases[] = {
        {"arrays each holding the next twice", doubling.build(), QStringLiteral("it holds more than 250000 values")},
        {"a text of 1 MB in 17 places", sharedText.build(1),
         QStringLiteral("its texts and data come to more than 16 MB")},
        {"a text of 1 MB in 15 places", fewerPlaces.build(1), {}},
        {"an array holding itself", holdingItself.build(),
         QStringLiteral("a damaged binary property list, or one with a NUL character in a text")},
        {"XML with a value too many", HostilePack::xml(manyValues), QStringLiteral("it holds more than 250000 values")},
        {"XML with values up to the limit", HostilePack::xml(valuesAtTheLimit), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QVariant> root = PropertyList::fromData(c.list, &error);
        EXPECT_EQ(root.has_value(), c.refusal.isEmpty()) << qPrintable(error);
        EXPECT_EQ(error, c.refusal);
    }
}

} // namespace
