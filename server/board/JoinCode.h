#pragma once

#include <QString>

#include <optional>

class QRandomGenerator;

// The code that lets a player into a group: six characters from an alphabet
// without look-alikes (no 0 or O, no 1, I or L), read aloud or typed from a
// message without mistakes. 31^6, about 887 million codes.
class JoinCode
{
public:
    static constexpr int length = 6;

    static QString generate(QRandomGenerator &random);
    // The code as typed: upper or lower case, with spaces or dashes between
    // its characters; none when it cannot be a code.
    static std::optional<QString> read(const QString &typed);
};
