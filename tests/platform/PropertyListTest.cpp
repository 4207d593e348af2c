#include "PropertyList.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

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

} // namespace
