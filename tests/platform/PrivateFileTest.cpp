#include "PrivateFile.h"

#include "FileModes.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray bytesAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whatever the process's umask lets through, a new file is the owner's alone.
TEST(PrivateFile, ANewFileIsTheOwnersAloneWhateverTheUmask)
{
    const mode_t previous = ::umask(0);
    TempProfile folder;
    const QString path = folder.file(QStringLiteral("image.igo"));
    QFile file;
    QString problem;
    EXPECT_EQ(PrivateFile::createNew(file, path, &problem), PrivateFile::Creation::Created) << qPrintable(problem);
    EXPECT_EQ(file.write("picture"), 7);
    file.close();
    ::umask(previous);

    EXPECT_EQ(bytesAt(path), QByteArray("picture"));
    EXPECT_EQ(permissionBitsAt(path), mode_t(0600));
}

// A name already taken, by a file or by a link planted there, is never
// written through: the file the link leads to stays as it was.
TEST(PrivateFile, ATakenNameIsNeverWrittenThrough)
{
    const struct
    {
        const char *name;
        std::function<bool(const QString &path, const QString &target)> take;
    } takers[] = {
        {"a file", [](const QString &path, const QString &target) { return QFile::copy(target, path); }},
        {"a link to another file",
         [](const QString &path, const QString &target) { return QFile::link(target, path); }},
        {"a link to nothing",
         [](const QString &path, const QString &target) {
             return QFile::link(target + QStringLiteral(".gone"), path);
         }},
        {"a folder", [](const QString &path, const QString &) { return QDir().mkdir(path); }},
    };
    for (const auto &taker : takers) {
        SCOPED_TRACE(taker.name);
        TempProfile folder;
        const QString path = folder.file(QStringLiteral("image.igo"));
        const QString target = folder.file(QStringLiteral("someone-elses.txt"));
        {
            QFile other(target);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("kept");
        }
        ASSERT_TRUE(taker.take(path, target));
        const mode_t taken = fileTypeAt(path);

        QFile file;
        QString problem;
        EXPECT_EQ(PrivateFile::createNew(file, path, &problem), PrivateFile::Creation::NameTaken);
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(problem.isEmpty());
        EXPECT_EQ(fileTypeAt(path), taken);
        EXPECT_EQ(bytesAt(target), QByteArray("kept"));
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".gone")));
    }
}

} // namespace
