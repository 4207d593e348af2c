#pragma once

#include <QString>

#include <optional>

// Why the service would not do what was asked, in words a player or an
// operator can act on, and as a short code a program can tell apart.
struct Refusal
{
    enum class Reason {
        Invalid,         // the request itself is wrong
        Unknown,         // it names a player or a group the service does not know
        NotSignedIn,     // it needs a player, and names none the service knows
        Taken,           // a name someone else holds
        Unavailable,     // the records cannot be reached now; nothing was changed
    };

    Reason reason = Reason::Invalid;
    QString code;
    QString message;

    static Refusal invalid(const char *code, const QString &message) { return {Reason::Invalid, QLatin1String(code), message}; }
    static Refusal unknown(const char *code, const QString &message) { return {Reason::Unknown, QLatin1String(code), message}; }
    static Refusal notSignedIn(const QString &message)
    {
        return {Reason::NotSignedIn, QStringLiteral("not_signed_in"), message};
    }
    static Refusal unavailable()
    {
        return {Reason::Unavailable, QStringLiteral("unavailable"),
                QStringLiteral("The leaderboard records cannot be reached; try again later.")};
    }
};

// What a call of the service ended with: the value, or why there is none.
template <typename T>
struct Outcome
{
    T value{};
    std::optional<Refusal> refusal;

    Outcome(T value)
        : value(std::move(value))
    {
    }
    Outcome(Refusal refusal)
        : refusal(std::move(refusal))
    {
    }
};
