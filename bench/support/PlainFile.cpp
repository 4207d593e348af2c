/*
 * Holds one descriptor open and rewrites the same 64 bytes at offset 0, so repeated durable writes
 * never grow the file.
 */
#include "PlainFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

PlainFile::PlainFile(const QString &path)
    : fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600))
{
}

PlainFile::~PlainFile()
{
    if (fd >= 0)
        ::close(fd);
}

bool PlainFile::writeDurably()
{
    ++record[0];
    return ::pwrite(fd, record, sizeof record, 0) == ssize_t(sizeof record) && ::fsync(fd) == 0;
}
