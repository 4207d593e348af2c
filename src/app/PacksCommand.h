#pragma once

#include <QStringList>
#include <QTextStream>

// `quorrin packs check [DIR]`: tells a story author everything a player
// would suffer in a folder of packs (the shipped ones by default).
class PacksCommand
{
public:
    // 0 when every pack is sound, 1 when anything is wrong, 2 for a malformed
    // command.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err);
};
