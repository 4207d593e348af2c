#pragma once

#include <QString>
#include <QStringList>

// Resources found by name and type, as the game ships them: folders searched
// in order, so a folder put in front (a story author's packs) shadows the
// shipped files of the same name.
class Bundle
{
public:
    explicit Bundle(QStringList folders);

    // The shipped resources compiled into the program, behind any folders
    // added with prependFolder.
    static Bundle &main();

    void prependFolder(const QString &folder);

    // The path of "name.type", or empty when no folder holds it.
    QString pathForResource(const QString &name, const QString &type) const;

private:
    QStringList searchFolders;
};
