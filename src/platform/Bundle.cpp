#include "Bundle.h"

#include <QDir>
#include <QFileInfo>

Bundle::Bundle(const QStringList &folders)
{
    for (const QString &folder : folders)
        sources.append({folder, {}});
}

Bundle Bundle::shipped()
{
    return Bundle({shippedPacksFolder(), QStringLiteral(":/bundle/images"), QStringLiteral(":/bundle/icons"),
                   QStringLiteral(":/bundle/fonts"),
                   QStringLiteral(":/bundle/settings"), QStringLiteral(":/bundle/words")});
}

QString Bundle::shippedPacksFolder()
{
    return QStringLiteral(":/bundle/packs");
}

void Bundle::prependFolder(const QString &folder, const QStringList &fileNames)
{
    sources.prepend({folder, fileNames});
}

QString Bundle::pathForResource(const QString &name, const QString &type) const
{
    return find(name, type, false);
}

QString Bundle::pathForDirectory(const QString &name, const QString &type) const
{
    return find(name, type, true);
}

QString Bundle::find(const QString &name, const QString &type, bool directory) const
{
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    // A name is a file name, never a path: nothing outside the folders is reachable.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('.')))
        return {};
    for (const Source &source : sources) {
        if (!source.onlyFileNames.isEmpty() && !source.onlyFileNames.contains(fileName))
            continue;
        const QString path = QDir(source.folder).filePath(fileName);
        const QFileInfo found(path);
        const bool isThere = found.exists() || found.isSymLink();
        if (directory ? found.isDir() : isThere && !found.isDir())
            return path;
    }
    return {};
}
