/*
 * Makes a temporary folder, in shared memory where that is writable, and fills and empties it
 * between inputs. Failures abort through requireThat, so callers get no error to check.
 */
#include "ScratchFolder.h"

#include "Requirement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString templatePath()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/quorrin-fuzz-XXXXXX");
}

} // namespace

ScratchFolder::ScratchFolder()
    : dir(templatePath())
{
    requireThat(dir.isValid(), "the scratch folder can be made");
}

QString ScratchFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    QFile file(path);
    // The file closes when it goes out of scope on return, so its bytes are flushed before the
    // caller opens the path.
    requireThat(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                "an input can be written to the scratch folder");
    return path;
}

void ScratchFolder::clear() const
{
    QDir folder(dir.path());
    // Hidden entries are listed too, or a dot file would survive into the next input.
    for (const QString &name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = folder.filePath(name);
        requireThat(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path),
                    "the scratch folder can be emptied");
    }
}
