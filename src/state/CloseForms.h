#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SpellingPairs;

// The words a player may type for an answer that are nearly it: close forms
// that tell the player the word is right and its form is not. Each comes
// from a source of its own, so that a story's own list of near words for a
// blank could be one more.
class CloseForms
{
public:
    // The close forms of an answer given in lower case, in any letter case.
    using Source = std::function<QStringList(const QString &answer)>;

    explicit CloseForms(QList<Source> sources) : sources(std::move(sources)) {}
    // Every answer's plural or singular, its other spelling in American or
    // British English, and a number in digits for one in words and back.
    static CloseForms ofWords(const SpellingPairs &spellings);

    // Whether typed, compared as the answer is (letter case aside, nothing
    // trimmed), is a close form of answer; never when it is the answer, and
    // never for empty text or an empty answer.
    bool isCloseForm(const QString &answer, const QString &typed) const;

private:
    QList<Source> sources;
};
