/*
 * Judges whether a typed word is nearly the answer by asking each source in turn for the answer's
 * other forms, until one of them has the word.
 */
#include "CloseForms.h"

#include "AnswerRecorder.h"
#include "NumberWords.h"
#include "PluralForms.h"
#include "SpellingPairs.h"

#include <algorithm>

CloseForms CloseForms::ofWords(const SpellingPairs &spellings)
{
    // The lambda holds its own copy of spellings, so the sources stay usable after the caller's
    // object is gone.
    return CloseForms({
        &PluralForms::otherForms,
        [spellings](const QString &answer) {
            const std::optional<QString> other = spellings.otherSpelling(answer);
            return other ? QStringList{*other} : QStringList();
        },
        &NumberWords::otherForms,
    });
}

bool CloseForms::isCloseForm(const QString &answer, const QString &typed) const
{
    if (answer.isEmpty() || typed.isEmpty() || AnswerRecorder::isCorrect(answer, typed))
        return false;
    const QString lower = answer.toLower();
    return std::any_of(sources.cbegin(), sources.cend(),
                       [&](const Source &source) { return source(lower).contains(typed, Qt::CaseInsensitive); });
}
