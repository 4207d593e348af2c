/*
 * Loads service settings from two INI-style files into one map and hands out a value only when it
 * has the expected form. The constructor reads the defaults and then the overrides, so the second
 * file replaces values key by key. Lookups go through value, which checks the text against a Form:
 * a pattern, a description for the log and an optional further check. number and webAddress build
 * on it and convert the text. A missing, empty or malformed setting gives nullopt and a log line.
 */
#include "ServiceSettings.h"

#include "Bundle.h"
#include "PlatformLog.h"
#include "Profile.h"
#include "RegularFile.h"

namespace {

// A settings file is a few dozen short lines; anything much bigger is not one.
constexpr qint64 largestFile = 64 * 1024;

// The anchored pattern has to match the whole value: with lowerHex(4), "12ab" passes while "12abc"
// and "12AB" do not.
ServiceSettings::Form exactly(const QString &description, const QString &pattern)
{
    return {description, QRegularExpression(QRegularExpression::anchoredPattern(pattern))};
}

} // namespace

ServiceSettings::Form ServiceSettings::Form::lowerHex(int digits)
{
    return exactly(QStringLiteral("%1 lower-case hexadecimal digits").arg(digits), QStringLiteral("[0-9a-f]{%1}").arg(digits));
}

ServiceSettings::Form ServiceSettings::Form::decimalDigits(int digits)
{
    return exactly(QStringLiteral("%1 decimal digits").arg(digits), QStringLiteral("[0-9]{%1}").arg(digits));
}

ServiceSettings::Form ServiceSettings::Form::upperAlphanumeric(int length)
{
    return exactly(QStringLiteral("%1 upper-case letters and digits").arg(length),
                   QStringLiteral("[A-Z0-9]{%1}").arg(length));
}

ServiceSettings::Form ServiceSettings::Form::alphanumeric(int length)
{
    return exactly(QStringLiteral("%1 letters and digits").arg(length), QStringLiteral("[A-Za-z0-9]{%1}").arg(length));
}

// At most six digits keep the value within int, so number() converts without an overflow check.
// Leading zeros pass: "007" gives 7.
ServiceSettings::Form ServiceSettings::Form::wholeNumber()
{
    return exactly(QStringLiteral("a whole number from 0 to 999999"), QStringLiteral("[0-9]{1,6}"));
}

ServiceSettings::Form ServiceSettings::Form::webAddress()
{
    return exactly(QStringLiteral("an http or https address"), QStringLiteral("https?://[^\\s/?#]+[^\\s]*"));
}

ServiceSettings::Form ServiceSettings::Form::hostAndPort()
{
    Form form = exactly(QStringLiteral("a host name with an optional port"),
                        QStringLiteral(R"((\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?)"));
    // QUrl drops without a word a host it cannot take ("a..b", a label over
    // 63 characters, "[1:2:3]") and a port over 65535, and the address would
    // then lead to no host, or to the default port: the value must come back
    // from QUrl with its host and its port.
    form.isAcceptable = [](const QString &value) {
        const QUrl url(QStringLiteral("http://") + value);
        // A colon inside brackets belongs to the address, so only one after the last bracket marks
        // a port: "[::1]" has none, "[::1]:80" has one. For a plain "host" both searches give -1,
        // which also means no port.
        const bool hasPort = value.lastIndexOf(u':') > value.lastIndexOf(u']');
        return url.isValid() && !url.host().isEmpty() && (url.port() >= 0) == hasPort;
    };
    return form;
}

ServiceSettings::ServiceSettings(const QString &defaultsPath, const QString &overridesPath)
{
    read(defaultsPath);
    read(overridesPath);
}

ServiceSettings ServiceSettings::forGame(const Bundle &bundle, const Profile &profile)
{
    return ServiceSettings(bundle.pathForResource(QStringLiteral("services"), QStringLiteral("ini")),
                           profile.filePath(fileName()));
}

std::optional<QString> ServiceSettings::value(const QString &group, const QString &key, const Form &form) const
{
    const QString name = group + QLatin1Char('/') + key;
    const auto found = values.constFind(name);
    if (found == values.cend()) {
        qCWarning(lcPlatform, "Service setting %s is missing; that service stays off", qUtf8Printable(name));
        return std::nullopt;
    }
    // An override with nothing after its equals sign ends here, and so switches off a service that
    // the defaults had set.
    if (found->isEmpty()) {
        qCInfo(lcPlatform, "Service setting %s is not set; that service stays off", qUtf8Printable(name));
        return std::nullopt;
    }
    // The pattern runs first, so isAcceptable sees only text of the right shape; forms without
    // that check skip it.
    if (!form.pattern.match(*found).hasMatch() || (form.isAcceptable && !form.isAcceptable(*found))) {
        qCWarning(lcPlatform, "Service setting %s is not %s; that service stays off", qUtf8Printable(name),
                  qUtf8Printable(form.description));
        return std::nullopt;
    }
    return *found;
}

std::optional<int> ServiceSettings::number(const QString &group, const QString &key) const
{
    const std::optional<QString> text = value(group, key, Form::wholeNumber());
    return text ? std::optional<int>(text->toInt()) : std::nullopt;
}

std::optional<QUrl> ServiceSettings::webAddress(const QString &group, const QString &key) const
{
    const std::optional<QString> text = value(group, key, Form::webAddress());
    if (!text)
        return std::nullopt;
    // Strict parsing refuses malformed text that QUrl's default mode would try to repair.
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        qCWarning(lcPlatform, "Service setting %s/%s is not %s; that service stays off", qUtf8Printable(group),
                  qUtf8Printable(key), qUtf8Printable(Form::webAddress().description));
        return std::nullopt;
    }
    return url;
}

void ServiceSettings::read(const QString &path)
{
    if (path.isEmpty())
        return;
    const RegularFile::Reading reading = RegularFile::read(path, largestFile);
    // A missing file is passed over silently, an unreadable one is logged; values read earlier
    // stay in both cases.
    if (reading.outcome == RegularFile::Outcome::Missing)
        return;
    if (reading.outcome != RegularFile::Outcome::Read) {
        qCWarning(lcPlatform, "Cannot read the service settings in %s (%s); they are left out", qUtf8Printable(path),
                  qUtf8Printable(reading.problem));
        return;
    }
    // Starts empty for each file, so settings ahead of the first heading are left out.
    QString group;
    int lineNumber = 0;
    const QList<QByteArray> lines = reading.bytes.split('\n');
    for (const QByteArray &rawLine : lines) {
        ++lineNumber;
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // The first equals sign divides the line, so "a = b=c" gives key "a" and value "b=c".
        // Without one, equals is -1 and the line is rejected below.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        if (equals <= 0 || group.isEmpty() || key.isEmpty()) {
            qCWarning(lcPlatform, "Line %d of %s is not a setting; it is left out", lineNumber, qUtf8Printable(path));
            continue;
        }
        // A key repeated within one file keeps its last value.
        values.insert(group + QLatin1Char('/') + key, line.mid(equals + 1).trimmed());
    }
}
