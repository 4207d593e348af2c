#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

// `quorrin packs check [--strict] [DIR]`: tells a story author everything a
// player would suffer in a folder of packs (DIR, else the folder given with
// --packs, else the shipped packs), and warns of answers a player could miss
// by typing a rival word.
class PacksCommand
{
public:
    explicit PacksCommand(std::optional<QString> authorFolder) : authorFolder(std::move(authorFolder)) {}

    // 0 when every pack is sound, 1 when anything is wrong (or, with
    // --strict, anything is warned of), 2 for a malformed command.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

private:
    std::optional<QString> authorFolder;
};
