#pragma once

#include "Hints.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QString>

// Where each step of the kill test's child writes: every step a blank or a
// letter of its own, so that what survived can be read back step by step.
namespace GamePathsSteps {

struct Place
{
    long pack = 1;
    long story = 0;
    long blank = 0;
};

inline bool isAnswer(int step)
{
    return step % 2 == 0;
}

inline Place place(int step)
{
    return {1, step / 100, step % 100};
}

inline QString answerKey(const Place &place)
{
    return QStringLiteral("word%1").arg(place.blank);
}

// Whether the store holds the mark a step leaves once it is committed: the
// blank answered, or the letter bought.
inline bool isDone(SettingsStore &store, int step)
{
    const Place p = place(step);
    return isAnswer(step) ? store.boolForKey(SettingsKeys::progressKey(p.pack, p.story, p.blank))
                          : store.valueForKey(SettingsKeys::revealedLetter(p.pack, p.story, answerKey(p), 0)).has_value();
}

} // namespace GamePathsSteps
