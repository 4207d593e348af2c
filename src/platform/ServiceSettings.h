#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Bundle;
class Profile;

// The addresses and credentials of the outside services: the defaults the
// game ships in its services.ini, overridden key by key by a services.ini in
// the profile folder. A value is handed out only when it has its service's
// documented form; otherwise it is reported once, by its key and never by
// its value, and the caller leaves that service off.
class ServiceSettings
{
public:
    // What a value must look like to be used.
    struct Form
    {
        QString description; // "24 lower-case hexadecimal digits"
        QRegularExpression pattern;
        // What the pattern cannot say, when set: a value must pass it too.
        std::function<bool(const QString &)> isAcceptable;

        static Form lowerHex(int digits);
        static Form decimalDigits(int digits);
        static Form upperAlphanumeric(int length);
        static Form alphanumeric(int length);
        static Form wholeNumber();
        static Form webAddress(); // http or https, with a host
        // A host name or address with an optional port: nothing in it can
        // add a user, a path or a query to the address it goes into.
        static Form hostAndPort();
    };

    static QString fileName() { return QStringLiteral("services.ini"); }

    // Either file may be missing; one that is no regular file, or larger
    // than a settings file ever is, is reported and left out, and a line
    // that is not a group, a key=value or a comment is reported and skipped.
    ServiceSettings(const QString &defaultsPath, const QString &overridesPath);
    static ServiceSettings forGame(const Bundle &bundle, const Profile &profile);

    std::optional<QString> value(const QString &group, const QString &key, const Form &form) const;
    std::optional<int> number(const QString &group, const QString &key) const;
    std::optional<QUrl> webAddress(const QString &group, const QString &key) const;

private:
    void read(const QString &path);

    QHash<QString, QString> values; // "group/key" -> value
};
