#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>

// The spans a board ranks over, in UTC: all time, the week (from Monday),
// the day. Each span of each board is kept apart under a key such as "all",
// "week:2024-05-06" or "day:2024-05-08".
enum class BoardPeriod {
    AllTime,
    Week,
    Day,
};

class BoardPeriods
{
public:
    // "all", "week" and "day", as requests name them.
    static std::optional<BoardPeriod> fromName(const QString &name);
    static QString name(BoardPeriod period);

    // The key of the span of that kind the moment falls in.
    static QString key(BoardPeriod period, const QDateTime &at);
    // The keys of every span the moment falls in: a report counts on each.
    static QStringList keysAt(const QDateTime &at);
};
