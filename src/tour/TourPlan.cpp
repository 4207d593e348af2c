#include "TourPlan.h"

#include "AnswerRecorder.h"
#include "Hints.h"

#include <utility>

namespace {

using Step = TourPlan::Step;
using Way = TourPlan::Way;

// Every blank in text order, but the one answered with letters last, once
// every other blank has paid its coins.
QList<Step> inOrder(qsizetype count, int wordBlank, int letterBlank)
{
    QList<Step> steps;
    for (int blank = 1; blank <= count; ++blank) {
        if (blank != letterBlank)
            steps.append({blank, blank == wordBlank ? Way::WholeWord : Way::Typed});
    }
    if (letterBlank != 0)
        steps.append({letterBlank, Way::Letters});
    return steps;
}

// Whether the balance, with what each answer pays, buys every hint in turn.
bool isAffordable(const QList<Step> &steps, const QStringList &answers, qint32 balance)
{
    for (const Step &step : steps) {
        if (step.way == Way::WholeWord) {
            if (balance < Hints::wholeWordThreshold)
                return false;
            balance -= Hints::wholeWordPrice;
        } else if (step.way == Way::Letters) {
            for (qsizetype letter = 0; letter < answers.at(step.blank - 1).size(); ++letter) {
                if (balance < Hints::letterPrice)
                    return false;
                balance -= Hints::letterPrice;
            }
        }
        balance += AnswerRecorder::coinsPerAnswer;
    }
    return true;
}

} // namespace

QList<TourPlan::Step> TourPlan::forStory(const QStringList &answers, qint32 balance, bool showWholeWord,
                                         bool showLetters)
{
    const qsizetype count = answers.size();
    // The whole word goes to the last blank but one, so that typed answers
    // stand before it and after it; the letters to the shortest answer left.
    const int wordBlank = showWholeWord && count >= 2 ? int(count - 1) : 0;
    int letterBlank = 0;
    for (int blank = 1; showLetters && blank <= count; ++blank) {
        if (blank != wordBlank && (letterBlank == 0 || answers.at(blank - 1).size() < answers.at(letterBlank - 1).size()))
            letterBlank = blank;
    }
    for (const auto &[word, letters] : {std::pair{wordBlank, letterBlank}, std::pair{wordBlank, 0},
                                        std::pair{0, letterBlank}}) {
        const QList<Step> steps = inOrder(count, word, letters);
        if ((word != 0 || letters != 0) && isAffordable(steps, answers, balance))
            return steps;
    }
    return inOrder(count, 0, 0);
}
