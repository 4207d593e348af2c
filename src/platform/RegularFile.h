#pragma once

#include <QByteArray>
#include <QString>

// A file read from a folder someone other than the game may fill: the
// profile, an author's packs, a picture the player picked. Only a regular file is
// read (through a link only when the link leads to one), never beyond a
// bound: a named pipe would block the game for good and a device would
// feed it without end. Neither is ever opened in a way that can block.
class RegularFile
{
public:
    enum class Outcome {
        Read,
        Missing,    // nothing at all is at the path, not even a link
        NotRegular, // a folder, a pipe, a device, a socket, a link to one of them or to nothing
        TooLarge,
        Unreadable, // not allowed, or an error of the file system
    };

    struct Reading
    {
        Outcome outcome = Outcome::Unreadable;
        QByteArray bytes;
        // Why nothing was read, as a clause about the file: "it is a named
        // pipe, not a regular file".
        QString problem;
    };

    // The whole file, at most largest bytes of it; a file of the program's
    // own resources (":/...") is read as it is.
    static Reading read(const QString &path, qint64 largest);

    // Why what is at path must not be opened, in the same words as a
    // reading's problem; empty when path is a regular file, a link to one,
    // or when nothing is there.
    static QString refusal(const QString &path);
};
