#include "PushPayload.h"

#include <gtest/gtest.h>

namespace {

QByteArray nested(int depth)
{
    return QByteArray("{\"u\":") + QByteArray(depth - 1, '[') + "1" + QByteArray(depth - 1, ']') + "}";
}

struct ParseCase
{
    const char *name;
    QByteArray bytes;
    bool accepted;
    const char *reason; // part of the reason given when refused
};

TEST(PushPayload, TakesOnlyOneJsonObjectWithinItsLimits)
{
    const QByteArray padding(PushPayload::maxSize, 'x');
    const ParseCase cases[] = {
        {"a plain payload", R"({"aps":{"alert":"Hi","badge":3},"u":"123"})", true, ""},
        {"the deepest nesting allowed", nested(PushPayload::maxDepth), true, ""},
        {"brackets inside a string", R"({"u":"[[[[[[[[[[[[{{{{{{{{{{\"]]"})", true, ""},
        {"the largest size allowed", "{\"a\":\"" + padding.left(PushPayload::maxSize - 8) + "\"}", true, ""},
        {"one level too deep", nested(PushPayload::maxDepth + 1), false, "nested"},
        {"deep nesting that never closes", QByteArray(100000, '['), false, "bytes"},
        {"deep nesting within the size", QByteArray(2000, '[') + QByteArray(2000, ']'), false, "nested"},
        {"one byte too large", "{\"a\":\"" + padding.left(PushPayload::maxSize - 7) + "\"}", false, "bytes"},
        {"megabytes", QByteArray(4 * 1024 * 1024, ' ') + "{}", false, "bytes"},
        {"not JSON", "u=123", false, "not JSON"},
        {"cut short", R"({"u":"12)", false, "not JSON"},
        {"empty", "", false, "not JSON"},
        {"an array", "[1,2,3]", false, "not a JSON object"},
        {"a bare string", R"("u")", false, "it is not"},
        {"binary", QByteArray("\x00\xff\xfe{", 4), false, "not JSON"},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const PushPayload::Parsed parsed = PushPayload::parse(c.bytes);
        EXPECT_EQ(parsed.payload.has_value(), c.accepted);
        EXPECT_TRUE(parsed.reason.contains(QLatin1String(c.reason))) << qPrintable(parsed.reason);
    }
}

TEST(PushPayload, KeepsIntegersWhole)
{
    const auto parsed = PushPayload::parse(R"({"u":1234567890123,"aps":{"badge":3}})");
    ASSERT_TRUE(parsed.payload);
    EXPECT_EQ(parsed.payload->value("u").typeId(), QMetaType::LongLong);
    EXPECT_EQ(parsed.payload->value("u").toLongLong(), 1234567890123);
    EXPECT_EQ(parsed.payload->value("aps").toMap().value("badge").toInt(), 3);
}

} // namespace
