#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Resources found by name and type: folders searched in order, so that a
// folder put in front (a story author's packs) shadows the files it may
// replace.
class Bundle
{
public:
    explicit Bundle(const QStringList &folders);

    // What ships inside the program: packs, pictures, fonts, the services'
    // settings and the word lists the pack check uses.
    static Bundle shipped();
    static QString shippedPacksFolder();

    // Puts folder in front of the others for the given file names only: an
    // author's folder may replace the packs, never a picture or a font.
    void prependFolder(const QString &folder, const QStringList &fileNames);

    // The path of "name.type", or empty when no folder holds it. Anything
    // but a folder under that name is taken for the file, a pipe too (its
    // reader refuses it): a later folder's file never stands in unsaid.
    QString pathForResource(const QString &name, const QString &type) const;
    // The same for a folder "name.type" (a resource bundle of its own).
    QString pathForDirectory(const QString &name, const QString &type) const;

private:
    QString find(const QString &name, const QString &type, bool directory) const;

    struct Source
    {
        QString folder;
        QStringList onlyFileNames; // empty: any file
    };
    QList<Source> sources;
};
