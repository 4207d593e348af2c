#include "Bundle.h"

#include <QDir>
#include <QFileInfo>

Bundle::Bundle(QStringList folders)
    : searchFolders(std::move(folders))
{
}

Bundle &Bundle::main()
{
    static Bundle bundle({QStringLiteral(":/bundle/packs"),
                          QStringLiteral(":/bundle/images"),
                          QStringLiteral(":/bundle/fonts")});
    return bundle;
}

void Bundle::prependFolder(const QString &folder)
{
    searchFolders.prepend(folder);
}

QString Bundle::pathForResource(const QString &name, const QString &type) const
{
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    // A name is a file name, never a path: nothing outside the folders is reachable.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('.')))
        return {};
    for (const QString &folder : searchFolders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
