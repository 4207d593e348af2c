// Answers of the store's lookup service as a hostile or broken server could
// send them: each read as the rating prompt's lookup reads a body, for the
// kinds of lookup the game makes.

#include "AppIdentity.h"
#include "FuzzProcess.h"
#include "Requirement.h"
#include "StoreLookup.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr quint64 rememberedId = 987654321;

struct Lookup
{
    // 0 means no id is known yet, the one case in which the lookup may learn one.
    quint64 appStoreID;
    bool learntInThisRun;
    bool onlyPromptIfLatestVersion;
    bool previewMode;
    bool cancelled; // the game quits while the lookup hands back its id
};

// Two rows start with a known id, so the callback must stay silent for them; the second row
// refuses the id it is handed.
const Lookup lookups[] = {
    {0, false, false, false, false},
    {0, false, true, false, true},
    {rememberedId, false, true, false, false},
    {rememberedId, true, true, false, false},
    {0, false, true, true, false},
};

bool isKnownDomain(const QString &domain)
{
    return domain == ZolvaneError::domain || domain == ZolvaneError::httpDomain
        || domain == ZolvaneError::requestDomain || domain == ZolvaneError::jsonDomain;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Wraps the input without copying it, so body is valid only during this call and has no
    // terminating null to rely on.
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Lookup &lookup : lookups) {
        StoreLookup::Request request;
        request.applicationBundleID = AppIdentity::bundleID;
        request.applicationVersion = AppIdentity::version;
        request.appStoreID = lookup.appStoreID;
        request.appStoreIDLearntInThisRun = lookup.learntInThisRun;
        request.onlyPromptIfLatestVersion = lookup.onlyPromptIfLatestVersion;
        request.previewMode = lookup.previewMode;

        // A copy for readRecord to update; request keeps the id known beforehand, which the checks
        // below compare against.
        quint64 appStoreID = request.appStoreID;
        int learnt = 0;
        quint64 learntId = 0;
        const std::optional<ZolvaneError> error =
            StoreLookup::readRecord(body, request, appStoreID, [&](quint64 id) {
                // Counts calls as well as keeping the id, so a second hand-over is caught even if
                // it repeats the same id.
                ++learnt;
                learntId = id;
                return !lookup.cancelled;
            });

        requireThat(learnt <= 1 && (learnt == 0 || request.appStoreID == 0),
                    "an app id is learnt at most once, and only when none is known");
        // The id must also fit a signed 64-bit integer, so anything above 9223372036854775807
        // fails.
        requireThat(learnt == 0 || (learntId > 0 && learntId <= quint64(std::numeric_limits<qint64>::max())),
                    "a learnt app id is a positive one");
        // If a body yields id 42, the first row expects 42, the cancelled second row expects 0,
        // and the third keeps 987654321.
        const quint64 expected = learnt == 1 && !lookup.cancelled ? learntId : request.appStoreID;
        requireThat(appStoreID == expected, "the id known after a lookup is the one known before or the one learnt");
        if (error)
            requireThat(isKnownDomain(error->errorDomain) && !error->description.isEmpty(),
                        "an error has a domain of its own and says what went wrong");
        // Applies only once the callback has run: on the cancelled row, a body that fails before
        // yielding an id may still return an error.
        requireThat(!(learnt == 1 && lookup.cancelled && error),
                    "a lookup given up while handing back reports nothing");
    }
    return 0;
}
