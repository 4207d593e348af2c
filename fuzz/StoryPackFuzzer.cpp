// Story pack files as an author's folder or a damaged install could hold
// them: read as the game reads a pack, the blanks of every story found as
// the story screen finds them, and the whole checked as the pack checker
// checks it.

#include "BlankFinder.h"
#include "FuzzProcess.h"
#include "PackChecker.h"
#include "PackLimits.h"
#include "Requirement.h"
#include "ScratchFolder.h"
#include "StoryPack.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isLineTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

void checkBlanks(const QString &text)
{
    qsizetype end = 0;
    for (const BlankRange &blank : BlankFinder::findBlanks(text)) {
        requireThat(blank.location >= end && blank.length >= 3 && blank.location + blank.length <= text.size(),
                    "the blanks of a text lie inside it, in order, each with a character between its backticks");
        requireThat(text.at(blank.location) == u'`' && text.at(blank.location + blank.length - 1) == u'`',
                    "a blank begins and ends with a backtick");
        const QStringView marked = QStringView(text).mid(blank.location + 1, blank.length - 2);
        requireThat(std::none_of(marked.begin(), marked.end(), isLineTerminator), "no blank spans a line break");
        end = blank.location + blank.length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder folder;
    const QString path = folder.write(StoryPack::resourceName(1) + QStringLiteral(".plist"),
                                      QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const StoryPackReading reading = StoryPack::read(path);
    requireThat(reading.pack.has_value() == reading.problem.isEmpty(),
                "a pack is left out exactly when a problem says why");
    const qsizetype stories = reading.pack ? reading.pack->count() : 0;
    requireThat(stories <= PackLimits::maxStories, "a pack played holds no more stories than the limit");
    for (qsizetype story = 0; story < stories; ++story) {
        const StoryRecord record = reading.pack->record(story);
        requireThat(!reading.unreadableRecords.contains(story) || record.isEmpty(),
                    "an unreadable story is shown empty");
        requireThat(!reading.oversizedRecords.contains(story) || record.isEmpty(),
                    "a story too large to play is shown empty");
        requireThat(record.story().size() <= PackLimits::maxTextLength
                        && record.entryCount() <= PackLimits::maxBlanks + 1,
                    "every story shown is within the pack limits");
        checkBlanks(record.story());
    }
    requireThat(StoryPack::fromFile(path).has_value() == reading.pack.has_value(),
                "loading a pack reads it the same way");

    static const PackChecker checker(SpellingPairs::shipped());
    const PackChecker::PackSummary summary = checker.checkFile(path);
    requireThat(summary.stories == stories, "the checker sees the stories the game sees");
    requireThat(reading.pack || !summary.problems.isEmpty(), "a pack the game leaves out is a problem to its author");
    requireThat(summary.problems.size() >= reading.unreadableRecords.size() + reading.oversizedRecords.size(),
                "every story the game shows empty is a problem to its author");
    return 0;
}
