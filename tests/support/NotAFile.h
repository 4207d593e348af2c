#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <vector>

// Something other than a regular file put where the game looks for one: a
// named pipe holds whoever opens it for reading until a writer comes, and a
// link to /dev/zero reads without end.
struct NotAFile
{
    const char *name; // fit for a test's name
    // How the game's refusal describes it.
    QString description;
    bool (*plant)(const QString &path);
};

inline std::vector<NotAFile> notAFileKinds()
{
    return {
        {"named_pipe", QStringLiteral("it is a named pipe, not a regular file"),
         [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link_to_dev_zero", QStringLiteral("it is a link to a device, not a regular file"),
         [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
}
