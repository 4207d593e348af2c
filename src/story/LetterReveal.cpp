#include "LetterReveal.h"

#include "LetterBoxLayout.h"
#include "SolveView.h"
#include "StoryLog.h"

#include <QLabel>

LetterReveal::LetterReveal(SolveView &view)
    : view(view)
{
}

void LetterReveal::open(const QString &answer, const Hints &answerHints, int storyFontSize)
{
    hints.emplace(answerHints);
    letterToSolve = 0;
    characters.clear();
    for (const QChar character : answer)
        characters.append(QString(character));
    view.createLetterBoxes(characters, storyFontSize);
    checkSolveLetter();
}

void LetterReveal::checkSolveLetter()
{
    letterToSolve = 0;
    for (;;) {
        const int position = letterToSolve;
        ++letterToSolve;
        theCode = hints->revealedLetterKey(position);
        qCDebug(lcStory, "The Code = %s", qPrintable(theCode));
        if (position >= characters.size() || !hints->isLetterBought(position))
            return;
        qCDebug(lcStory, "We've done this before!");
        fillLetterBox(position);
    }
}

LetterReveal::Outcome LetterReveal::solveLetter()
{
    const int position = letterToSolve - 1;
    if (!hints || position < 0 || position >= characters.size()) {
        qCWarning(lcStory, "No letter is left to reveal");
        return Outcome::NothingLeft;
    }
    fillLetterBox(position);
    theCode = hints->revealedLetterKey(position);
    qCDebug(lcStory, "The Code = %s", qPrintable(theCode));
    hints->buyLetter(position);
    ++letterToSolve;
    return position == characters.size() - 1 ? Outcome::RevealedLast : Outcome::Revealed;
}

void LetterReveal::fillLetterBox(int position)
{
    textFieldLetterSolve = view.letterBox(LetterBoxLayout::firstTag + position);
    if (textFieldLetterSolve)
        textFieldLetterSolve->setText(characters.value(position));
}
