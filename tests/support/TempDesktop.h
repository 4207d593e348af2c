#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A desktop of the test's own: while it lives, the XDG configuration and
// data folders point into a temporary folder, so the MIME associations are
// only those the test registers and the documents folder is its own. A
// registered handler is a real program that appends every argument it is
// started with to a log the test reads.
class TempDesktop
{
public:
    TempDesktop()
    {
        for (const char *name : variables)
            saved << qgetenv(name);
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
        QFile userDirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        userDirs.open(QIODevice::WriteOnly);
        userDirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documentsFolder()).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("no-config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("no-data")).toUtf8());
    }
    ~TempDesktop()
    {
        for (int i = 0; i < 4; ++i) {
            if (saved[i].isNull())
                qunsetenv(variables[i]);
            else
                qputenv(variables[i], saved[i]);
        }
    }
    TempDesktop(const TempDesktop &) = delete;
    TempDesktop &operator=(const TempDesktop &) = delete;

    // Registers a handler named name for scheme, taking its input as fieldCode
    // (%u for a URL, %f for a file path).
    void registerHandler(const QString &scheme, const QString &name, const QString &fieldCode = QStringLiteral("%u"))
    {
        const QString id = QStringLiteral("test-") + scheme + QStringLiteral(".desktop");
        const QString script = dir.filePath(QStringLiteral("handler.sh"));
        QFile handler(script);
        handler.open(QIODevice::WriteOnly);
        handler.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(logPath()).toUtf8());
        handler.close();
        handler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile desktopFile(dir.filePath(QStringLiteral("data/applications/") + id));
        desktopFile.open(QIODevice::WriteOnly);
        desktopFile.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %3\n")
                              .arg(name, script, fieldCode)
                              .toUtf8());
        QFile list(dir.filePath(QStringLiteral("config/mimeapps.list")));
        const bool fresh = !list.exists();
        list.open(QIODevice::Append);
        if (fresh)
            list.write("[Default Applications]\n");
        list.write(QStringLiteral("x-scheme-handler/%1=%2\n").arg(scheme, id).toUtf8());
    }

    // What the handlers were given so far, one entry per launch; waits up to
    // timeout for at least count entries, since handlers run on their own.
    QStringList opened(int count = 0, int timeoutMs = 5000) const
    {
        QElapsedTimer timer;
        timer.start();
        QStringList lines;
        do {
            QFile log(logPath());
            lines.clear();
            if (log.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            QTest::qWait(20);
        } while (timer.elapsed() < timeoutMs);
        return lines;
    }

    QString logPath() const { return dir.filePath(QStringLiteral("opened.log")); }
    // The player's documents folder on this desktop; not made until used.
    QString documentsFolder() const { return dir.filePath(QStringLiteral("Documents")); }

private:
    static constexpr const char *variables[4] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                                 "XDG_DATA_DIRS"};
    QTemporaryDir dir;
    QList<QByteArray> saved;
};
