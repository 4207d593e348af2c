#pragma once

#include "Hints.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class QLabel;
class SolveView;

// The letters of one blank's answer in the solve view: the ones bought
// before, shown again when it opens, and the next one for sale.
class LetterReveal
{
public:
    explicit LetterReveal(SolveView &view);

    // Empty boxes for answer, then the letters hints remembers.
    void open(const QString &answer, const Hints &hints, int storyFontSize);
    // Fills the boxes of the letters bought earlier, in order from the first.
    void checkSolveLetter();

    enum class Outcome { NothingLeft, Revealed, RevealedLast };
    // Shows the next letter and takes its price.
    Outcome solveLetter();

private:
    void fillLetterBox(int position);

    SolveView &view;
    std::optional<Hints> hints;
    QStringList characters;
    // One past the position of the next letter for sale.
    int letterToSolve = 0;
    QPointer<QLabel> textFieldLetterSolve;
    QString theCode;
};
