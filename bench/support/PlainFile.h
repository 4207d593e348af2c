#pragma once

#include <QString>

// The anchor of every durable figure: one small record rewritten in place
// in a file of its own and flushed, as cheaply as a durable write gets.
class PlainFile
{
public:
    explicit PlainFile(const QString &path);
    ~PlainFile();
    PlainFile(const PlainFile &) = delete;
    PlainFile &operator=(const PlainFile &) = delete;

    bool isOpen() const { return fd >= 0; }
    // One write() and fsync(); false when either failed.
    bool writeDurably();

private:
    const int fd;
    char record[64] = {};
};
