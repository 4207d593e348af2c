#include "BoardPeriod.h"

#include <array>

namespace {

const std::array<BoardPeriod, 3> everyPeriod{BoardPeriod::AllTime, BoardPeriod::Week, BoardPeriod::Day};

} // namespace

std::optional<BoardPeriod> BoardPeriods::fromName(const QString &name)
{
    for (const BoardPeriod period : everyPeriod) {
        if (BoardPeriods::name(period) == name)
            return period;
    }
    return std::nullopt;
}

QString BoardPeriods::name(BoardPeriod period)
{
    switch (period) {
    case BoardPeriod::AllTime:
        return QStringLiteral("all");
    case BoardPeriod::Week:
        return QStringLiteral("week");
    case BoardPeriod::Day:
        return QStringLiteral("day");
    }
    Q_UNREACHABLE();
}

QString BoardPeriods::key(BoardPeriod period, const QDateTime &at)
{
    const QDate day = at.toUTC().date();
    switch (period) {
    case BoardPeriod::AllTime:
        return name(period);
    case BoardPeriod::Week:
        return name(period) + QLatin1Char(':') + day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate);
    case BoardPeriod::Day:
        return name(period) + QLatin1Char(':') + day.toString(Qt::ISODate);
    }
    Q_UNREACHABLE();
}

QStringList BoardPeriods::keysAt(const QDateTime &at)
{
    QStringList keys;
    for (const BoardPeriod period : everyPeriod)
        keys.append(key(period, at));
    return keys;
}
