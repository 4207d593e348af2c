#include "DefaultsCommand.h"

#include "SettingsStore.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QLatin1String defaultsError("quorrin defaults: ");

std::optional<bool> parseBool(const QString &text)
{
    const QString word = text.toLower();
    if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<qint32> parseInteger(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

std::optional<float> parseFloat(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(number);
}

std::optional<QDateTime> parseDate(const QString &text)
{
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

int DefaultsCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList words = arguments;
    if (words.isEmpty())
        return usage(err);

    const QString verb = words.takeFirst();
    if (verb != QLatin1String("read") && verb != QLatin1String("write") && verb != QLatin1String("delete"))
        return usage(err);
    SettingsStore store(profile.filePath(SettingsStore::fileNameInProfile()));
    if (verb == QLatin1String("read"))
        return read(store, words, out, err);
    if (verb == QLatin1String("write"))
        return write(store, words, err);
    return remove(store, words, err);
}

int DefaultsCommand::read(SettingsStore &store, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() > 1)
        return usage(err);
    if (arguments.isEmpty()) {
        for (const QString &key : store.keys()) {
            if (const auto value = store.valueForKey(key))
                out << key << " = " << SettingsStore::textForValue(*value) << '\n';
        }
        return Success;
    }
    const auto value = store.valueForKey(arguments.first());
    if (!value) {
        err << defaultsError << "no key " << arguments.first() << '\n';
        return Failure;
    }
    out << SettingsStore::textForValue(*value) << '\n';
    return Success;
}

int DefaultsCommand::write(SettingsStore &store, const QStringList &arguments, QTextStream &err)
{
    if (arguments.size() != 3)
        return usage(err);
    const QString &key = arguments.at(0);
    const QString &type = arguments.at(1);
    const QString &text = arguments.at(2);
    auto reject = [&](const char *expected) {
        err << defaultsError << "not " << expected << ": " << text << '\n';
        return UsageError;
    };
    if (type == QLatin1String("-bool")) {
        const auto value = parseBool(text);
        if (!value)
            return reject("a boolean (true, false, yes, no, 1 or 0)");
        store.setBool(key, *value);
    } else if (type == QLatin1String("-int")) {
        const auto value = parseInteger(text);
        if (!value)
            return reject("a 32-bit signed integer");
        store.setInteger(key, *value);
    } else if (type == QLatin1String("-float")) {
        const auto value = parseFloat(text);
        if (!value)
            return reject("a finite float");
        store.setFloat(key, *value);
    } else if (type == QLatin1String("-string")) {
        store.setString(key, text);
    } else if (type == QLatin1String("-date")) {
        const auto value = parseDate(text);
        if (!value)
            return reject("an ISO 8601 date and time");
        store.setDate(key, *value);
    } else {
        return usage(err);
    }
    return save(store, err);
}

int DefaultsCommand::remove(SettingsStore &store, const QStringList &arguments, QTextStream &err)
{
    if (arguments.size() != 1)
        return usage(err);
    if (!store.valueForKey(arguments.first())) {
        err << defaultsError << "no key " << arguments.first() << '\n';
        return Failure;
    }
    store.removeObjectForKey(arguments.first());
    return save(store, err);
}

int DefaultsCommand::usage(QTextStream &err)
{
    err << "usage: quorrin [--profile DIR] defaults read [KEY] | write KEY -bool|-int|-float|-string|-date VALUE"
           " | delete KEY\n";
    return UsageError;
}

int DefaultsCommand::save(SettingsStore &store, QTextStream &err)
{
    if (store.synchronize())
        return Success;
    err << defaultsError << "could not save the store in " << profile.directory() << '\n';
    return Failure;
}
