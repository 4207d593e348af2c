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

} // namespace
