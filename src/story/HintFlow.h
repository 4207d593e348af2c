#pragma once

#include "ActiveBlank.h"

#include <QObject>

#include <memory>

class CoinBalance;
class LetterReveal;
class SolveView;
class StoryProgress;

// The solve view's help with the blank being answered: it opens over the
// story with the letters bought before, sells the next letter or the whole
// word, and closes, handing the keys back to the story.
class HintFlow : public QObject
{
    Q_OBJECT
public:
    // story: the screen the keys go back to.
    HintFlow(SolveView &view, QWidget &story, CoinBalance &coins, const StoryProgress &progress);
    ~HintFlow() override;

    void open(const ActiveBlank &blank, int storyFontSize);
    void close();
    void solveLetter();
    void solveEntireWord();
    void notEnoughToSolve();

Q_SIGNALS:
    // A letter or the word was bought: the blank's answer may now be right.
    void hintBought();
    void closed();

private:
    void fillInAnswer();

    SolveView &view;
    QWidget &story;
    CoinBalance &coins;
    const StoryProgress &progress;
    std::unique_ptr<LetterReveal> letters;
    ActiveBlank blank;
};
