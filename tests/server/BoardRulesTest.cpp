#include "BoardPeriod.h"
#include "BoardRanking.h"
#include "JoinCode.h"
#include "PlayerName.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST(BoardRules, NamesAreTrimmedCheckedAndComparedWithoutCase)
{
    const struct
    {
        QString typed;
        QString shown; // empty when refused
    } cases[] = {
        {QStringLiteral("Ann"), QStringLiteral("Ann")},
        {QStringLiteral("  Ann   Lee "), QStringLiteral("Ann Lee")},
        {QStringLiteral("Zoë O'Brien-Smith_2."), QStringLiteral("Zoë O'Brien-Smith_2.")},
        {QStringLiteral("Zoe\u0308"), QStringLiteral("Zoë")},
        {QStringLiteral("李小龍"), QStringLiteral("李小龍")},
        {QString(32, QChar(0x00e9)), QString(32, QChar(0x00e9))},
        {QString(33, QLatin1Char('a')), {}},
        {QStringLiteral("   "), {}},
        {QString(), {}},
        {QStringLiteral("Ann\tLee"), {}},
        {QStringLiteral("Ann\u0000"), {}},
        {QStringLiteral("Ann\u200dLee"), {}},
        {QStringLiteral("Ann\u202eLee"), {}},
        {QStringLiteral("Ann@example"), {}},
        {QStringLiteral("\U0001F600"), {}},
    };
    for (const auto &c : cases) {
        QString problem;
        const QString shown = PlayerName::checked(c.typed, &problem);
        EXPECT_EQ(shown, c.shown) << qPrintable(c.typed);
        EXPECT_EQ(problem.isEmpty(), !c.shown.isEmpty()) << qPrintable(c.typed);
    }
    EXPECT_EQ(PlayerName::key(QStringLiteral("ANN LEE")), PlayerName::key(QStringLiteral("ann lee")));
    EXPECT_EQ(PlayerName::key(QStringLiteral("STRASSE")), PlayerName::key(QStringLiteral("straße")));
    EXPECT_NE(PlayerName::key(QStringLiteral("Ann")), PlayerName::key(QStringLiteral("Anne")));
}

TEST(BoardRules, JoinCodesUseNoLookAlikesAndAreReadLoosely)
{
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        const QString code = JoinCode::generate(random);
        ASSERT_EQ(code.size(), JoinCode::length);
        for (const QChar character : code)
            EXPECT_FALSE(QStringLiteral("01OIL").contains(character)) << qPrintable(code);
        EXPECT_EQ(JoinCode::read(code), code);
    }
    const struct
    {
        QString typed;
        std::optional<QString> read;
    } cases[] = {
        {QStringLiteral("abc-def"), QStringLiteral("ABCDEF")},
        {QStringLiteral(" AB CD 23 "), QStringLiteral("ABCD23")},
        {QStringLiteral("ABCDE"), std::nullopt},
        {QStringLiteral("ABCDEFG"), std::nullopt},
        {QStringLiteral("ABCDE0"), std::nullopt},
        {QStringLiteral("ABCDEI"), std::nullopt},
        {QStringLiteral("ABCDÉF"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinCode::read(c.typed), c.read) << qPrintable(c.typed);
}

TEST(BoardRules, PeriodsAreUtcDaysAndWeeksFromMonday)
{
    const auto at = [](const char *iso) { return QDateTime::fromString(QLatin1String(iso), Qt::ISODate); };
    const struct
    {
        QDateTime at;
        QStringList keys;
    } cases[] = {
        {at("2024-05-13T00:00:00Z"), {"all", "week:2024-05-13", "day:2024-05-13"}},
        {at("2024-05-12T23:59:59.999Z"), {"all", "week:2024-05-06", "day:2024-05-12"}},
        {at("2024-05-19T23:59:59Z"), {"all", "week:2024-05-13", "day:2024-05-19"}},
        // Midnight on Monday in Berlin is still Sunday in UTC.
        {at("2024-05-13T01:30:00+02:00"), {"all", "week:2024-05-06", "day:2024-05-12"}},
        {at("2025-01-01T12:00:00Z"), {"all", "week:2024-12-30", "day:2025-01-01"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoardPeriods::keysAt(c.at), c.keys) << qPrintable(c.at.toString(Qt::ISODate));
    for (const char *name : {"all", "week", "day"})
        EXPECT_EQ(BoardPeriods::name(*BoardPeriods::fromName(QLatin1String(name))), QLatin1String(name));
    EXPECT_FALSE(BoardPeriods::fromName(QStringLiteral("month")));
}

TEST(BoardRules, EqualValuesShareARankAndTheNextSkipsTheirPlaces)
{
    const auto rows = [](std::initializer_list<qint64> values) {
        QList<BoardRow> rows;
        for (const qint64 value : values)
            rows.append({QStringLiteral("p%1").arg(rows.size()), QStringLiteral("P"), value, {}});
        return rows;
    };
    const auto ranks = [](const QList<BoardLine> &lines) {
        std::vector<qint64> ranks;
        for (const BoardLine &line : lines)
            ranks.push_back(line.rank);
        return ranks;
    };
    const struct
    {
        QList<BoardRow> rows;
        qint64 aboveFirst;
        qint64 beforeFirst;
        std::vector<qint64> ranks;
    } cases[] = {
        {rows({100, 90, 90, 80}), 0, 0, {1, 2, 2, 4}},
        {rows({50, 50, 50}), 0, 0, {1, 1, 1}},
        // A page that starts among equals: two above its first value, and
        // three rows (one of them tied with it) before its first row.
        {rows({70, 70, 60, 50, 50}), 2, 3, {3, 3, 6, 7, 7}},
        {rows({}), 0, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ranks(BoardRanking::rank(c.rows, c.aboveFirst, c.beforeFirst, {})), c.ranks);
    const QList<BoardLine> marked = BoardRanking::rank(rows({3, 2, 1}), 0, 0, QStringLiteral("p1"));
    EXPECT_FALSE(marked[0].isCaller);
    EXPECT_TRUE(marked[1].isCaller);
}

} // namespace
