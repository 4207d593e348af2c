#pragma once

#include <QDateTime>
#include <QStringList>

class ZolvaneState;
struct ZolvaneConfiguration;

// Whether enough play has been seen to ask for a rating: ten tests taken in
// order, the first that decides ending the question.
class ZolvaneCriteria
{
public:
    struct Decision
    {
        bool shouldPrompt = false;
        // What to log about it, already filtered by verboseLogging.
        QStringList logLines;
    };

    static Decision shouldPromptForRating(const ZolvaneConfiguration &configuration, const ZolvaneState &state,
                                          const QDateTime &now);
};
