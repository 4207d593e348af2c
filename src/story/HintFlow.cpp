#include "HintFlow.h"

#include "AlertView.h"
#include "BarButton.h"
#include "Hints.h"
#include "LetterReveal.h"
#include "SolveView.h"
#include "StoryProgress.h"

HintFlow::HintFlow(SolveView &view, QWidget &story, CoinBalance &coins, const StoryProgress &progress)
    : QObject(&story)
    , view(view)
    , story(story)
    , coins(coins)
    , progress(progress)
    , letters(std::make_unique<LetterReveal>(view))
{
    connect(view.closeButton(), &QPushButton::clicked, this, &HintFlow::close);
    connect(view.letterButton(), &QPushButton::clicked, this, &HintFlow::solveLetter);
    connect(view.wordButton(), &QPushButton::clicked, this, &HintFlow::solveEntireWord);
}

HintFlow::~HintFlow() = default;

void HintFlow::open(const ActiveBlank &answering, int storyFontSize)
{
    blank = answering;
    story.setFocus(Qt::OtherFocusReason);
    view.show();
    view.raise();
    letters->open(blank.answer, progress.hints(blank.tag), storyFontSize);
}

void HintFlow::close()
{
    // The keys come back to the story before the view goes: a hidden hint
    // button would hand them to the next blank.
    story.setFocus(Qt::OtherFocusReason);
    view.hide();
    view.lower();
    view.removeLetterBoxes();
    Q_EMIT closed();
}

void HintFlow::solveLetter()
{
    if (!Hints::canAffordLetter(coins)) {
        notEnoughToSolve();
        return;
    }
    const LetterReveal::Outcome outcome = letters->solveLetter();
    if (outcome == LetterReveal::Outcome::NothingLeft)
        return;
    if (outcome == LetterReveal::Outcome::RevealedLast) {
        fillInAnswer();
        close();
    }
    Q_EMIT hintBought();
}

void HintFlow::solveEntireWord()
{
    if (!Hints::canAffordWholeWord(coins)) {
        notEnoughToSolve();
        return;
    }
    fillInAnswer();
    Hints::buyWholeWord(coins);
    close();
    Q_EMIT hintBought();
}

void HintFlow::fillInAnswer()
{
    if (blank.field)
        blank.field->setText(blank.answer);
}

void HintFlow::notEnoughToSolve()
{
    AlertView::showNotice(
        QStringLiteral("Not Enough Coins"),
        QStringLiteral("You don't have enough coins for this hint. Answer more blanks to earn coins!"),
        QStringLiteral("Close"), &story);
}
