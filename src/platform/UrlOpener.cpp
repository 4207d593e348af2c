/*
 * Finds the application the desktop associates with a URL's scheme and starts it with that URL.
 * The lookup goes through the mimeapps.list files in order, turns each desktop id into a .desktop
 * file and settles on the first that has a command; that command's field codes are then filled in
 * and the process is started detached. Nothing is cached, so each lookup reads the files again and
 * sees changed associations.
 */
#include "UrlOpener.h"

#include "PlatformLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The key=value lines of one [group] of a desktop-style ini file. Values are
// kept as written: QSettings would take their commas and semicolons apart.
QHash<QString, QString> readGroup(const QString &path, const QString &group)
{
    QHash<QString, QString> entries;
    QFile file(path);
    // A missing or unreadable file counts as one without entries, so callers can try every
    // candidate path without checking first.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other header ends the group, so keys of later groups, such as a desktop file's
            // actions, are not mixed in.
            inGroup = line == u'[' + group + u']';
            continue;
        }
        // The first "=" divides the line: "Exec=app --mode=x" gives the key "Exec" and the value
        // "app --mode=x". Lines without a key are skipped, and of a repeated key the first value
        // stays.
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0 && !entries.contains(line.left(equals).trimmed()))
            entries.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entries;
}

// mimeapps.list files in the order the desktop consults them.
QStringList mimeAppsLists()
{
    QStringList lists;
    // standardLocations puts the user's own folder before the system-wide ones, so the user's
    // choice is met first.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        lists << folder + QStringLiteral("/applications/mimeapps.list");
    return lists;
}

QString desktopFileFor(const QString &desktopId)
{
    // The id becomes part of a path below, so one with a slash, which could lead out of the
    // applications folder, is refused.
    if (desktopId.contains(u'/') || !desktopId.endsWith(QStringLiteral(".desktop")))
        return {};
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = folder + QStringLiteral("/applications/") + desktopId;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The desktop ids a list names for mimeType: its defaults before its
// added associations.
QStringList associatedIds(const QString &list, const QString &mimeType)
{
    QStringList ids;
    for (const QString &group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
        // A missing key gives an empty value and so no ids; "a.desktop;b.desktop;" gives two, the
        // empty part after the last semicolon being dropped.
        const QString value = readGroup(list, group).value(mimeType);
        for (const QString &id : value.split(u';', Qt::SkipEmptyParts))
            ids << id.trimmed();
    }
    return ids;
}

} // namespace

std::optional<DesktopApplication> DesktopApplication::fromFile(const QString &desktopFilePath)
{
    const QHash<QString, QString> entry = readGroup(desktopFilePath, QStringLiteral("Desktop Entry"));
    // splitCommand keeps a double-quoted part as one word. A missing or blank Exec gives an empty
    // list and no application, so exec has at least one word in whatever is returned here.
    const QStringList exec = QProcess::splitCommand(entry.value(QStringLiteral("Exec")));
    if (exec.isEmpty())
        return std::nullopt;
    DesktopApplication application;
    application.path = desktopFilePath;
    // The fallback serves a file without a Name: "org.example.viewer.desktop" is then called
    // "org.example.viewer".
    application.appName = entry.value(QStringLiteral("Name"), QFileInfo(desktopFilePath).completeBaseName());
    application.exec = exec;
    return application;
}

QStringList DesktopApplication::commandFor(const QUrl &url) const
{
    const QString urlText = url.toString(QUrl::FullyEncoded);
    // The %f and %F codes get a plain path for a local file; for any other URL there is no path,
    // so the encoded address is given instead.
    const QString fileText = url.isLocalFile() ? url.toLocalFile() : urlText;
    QStringList command;
    bool placed = false;
    for (const QString &word : exec) {
        if (word == QStringLiteral("%u") || word == QStringLiteral("%U")) {
            command << urlText;
            placed = true;
        } else if (word == QStringLiteral("%f") || word == QStringLiteral("%F")) {
            command << fileText;
            placed = true;
        } else if (word.size() == 2 && word.startsWith(u'%') && word != QStringLiteral("%%")) {
            continue; // icon, name and file location codes: nothing to give
        } else {
            // A doubled percent sign stands for a single one, so "100%%" is passed on as "100%".
            command << QString(word).replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    // A command with no place for a URL still gets it, as its last argument: "viewer --new"
    // becomes "viewer --new" followed by the address.
    if (!placed)
        command << urlText;
    return command;
}

bool DesktopApplication::launch(const QUrl &url) const
{
    QStringList command = commandFor(url);
    // takeFirst needs a non-empty list, which commandFor gives: where no word took the URL, it was
    // appended.
    const QString program = command.takeFirst();
    // The arguments go over as a list with no shell between, so characters in the URL are not
    // interpreted as shell syntax. True means the process started, not that it opened the link.
    if (!QProcess::startDetached(program, command)) {
        qCWarning(lcPlatform, "%s could not be started to open a %s link", qPrintable(appName),
                  qPrintable(url.scheme()));
        return false;
    }
    return true;
}

std::optional<DesktopApplication> UrlOpener::handlerForScheme(const QString &scheme)
{
    if (scheme.isEmpty())
        return std::nullopt;
    // The lookup matches keys exactly, hence the lower case: "HTTPS" is looked up as
    // "x-scheme-handler/https".
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    for (const QString &list : mimeAppsLists()) {
        for (const QString &id : associatedIds(list, mimeType)) {
            // An association can outlast its application: an id with no desktop file, or one
            // without a command, is passed over for the next.
            const QString file = desktopFileFor(id);
            if (file.isEmpty())
                continue;
            if (std::optional<DesktopApplication> application = DesktopApplication::fromFile(file))
                return application;
        }
    }
    return std::nullopt;
}

bool UrlOpener::canOpenURL(const QUrl &url)
{
    // Does the whole lookup but starts nothing, so a later openURL can still fail at launch.
    return url.isValid() && handlerForScheme(url.scheme()).has_value();
}

bool UrlOpener::openURL(const QUrl &url)
{
    const std::optional<DesktopApplication> handler = url.isValid() ? handlerForScheme(url.scheme()) : std::nullopt;
    if (!handler) {
        qCWarning(lcPlatform, "Nothing on this desktop opens %s links", qPrintable(url.scheme()));
        return false;
    }
    return handler->launch(url);
}

bool UrlOpener::isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}
