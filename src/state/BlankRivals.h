#pragma once

#include <QStringList>

class SpellingPairs;
class StoryRecord;

// Words a player could type with as much reason as a story's answers, which
// the game would turn down: the other spelling of an answer spelled apart in
// American and British English, a number (the player may type its digits for
// its words), an answer another blank already has, and an answer whose plural
// or singular stands in the story's own words.
class BlankRivals
{
public:
    // One message per rival, for the story's author.
    static QStringList find(const StoryRecord &record, const SpellingPairs &spellings);
};
