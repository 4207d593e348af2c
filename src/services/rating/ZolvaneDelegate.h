#pragma once

#include "ZolvaneError.h"

// Told what the rating prompt does, and asked before it prompts and before
// it opens the store. Every message has a default: the questions answer yes,
// the rest do nothing.
class ZolvaneDelegate
{
public:
    virtual ~ZolvaneDelegate() = default;

    virtual bool zolvaneShouldPromptForRating() { return true; }
    virtual bool zolvaneShouldOpenAppStore() { return true; }

    virtual void zolvaneDidDetectAppUpdate() {}
    virtual void zolvaneDidPromptForRating() {}
    virtual void zolvaneUserDidAttemptToRateApp() {}
    virtual void zolvaneUserDidDeclineToRateApp() {}
    virtual void zolvaneUserDidRequestReminderToRateApp() {}
    virtual void zolvaneDidOpenAppStore() {}
    virtual void zolvaneCouldNotConnectToAppStore(const ZolvaneError &error) { Q_UNUSED(error); }
};
