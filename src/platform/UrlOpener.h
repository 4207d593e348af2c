#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A desktop application that can be handed URLs or files: one .desktop file.
class DesktopApplication
{
public:
    // Reads the [Desktop Entry] of a .desktop file; none when it is not
    // readable or names no program to run.
    static std::optional<DesktopApplication> fromFile(const QString &desktopFilePath);

    QString name() const { return appName; }
    QString filePath() const { return path; }

    // Starts the application, not waiting for it, with url in place of its
    // command's field code (a local file's path for %f). The URL is always
    // one argument of its own: no shell sees it.
    bool launch(const QUrl &url) const;
    // The program and arguments launch would run.
    QStringList commandFor(const QUrl &url) const;

private:
    QString path;
    QString appName;
    QStringList exec;
};

// Which desktop application opens a URL: the one the desktop's MIME
// associations (mimeapps.list, in the XDG configuration and data folders)
// name for "x-scheme-handler/<scheme>", provided its .desktop file exists.
class UrlOpener
{
public:
    static std::optional<DesktopApplication> handlerForScheme(const QString &scheme);
    static bool canOpenURL(const QUrl &url);
    // An http or https address with a host: a page for the browser, never
    // anything that would start another program.
    static bool isWebAddress(const QUrl &url);
    // Hands url to its handler; false when there is none or it would not start.
    static bool openURL(const QUrl &url);
};
