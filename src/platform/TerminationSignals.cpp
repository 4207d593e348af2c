#include "TerminationSignals.h"

#include "PlatformLog.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only write to a descriptor; a lock-free atomic is
// safe to read there.
std::atomic<int> signalWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void writeSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to end: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd.load(), &number, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : endingSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> whenAsked, QObject *parent)
    : QObject(parent)
    , whenAsked(std::move(whenAsked))
{
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcPlatform, "A signal to end will end the program at once: no pipe for it (%s)", std::strerror(errno));
        return;
    }
    signalWriteEnd = ends[1];
    notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::received);
    setHandler(writeSignalNumber);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    // From here on a signal ends the process at once, as it would have
    // before the program started.
    setHandler(SIG_DFL);
    signalWriteEnd = -1;
    delete notifier;
    ::close(ends[0]);
    ::close(ends[1]);
}

void TerminationSignals::received()
{
    unsigned char number = 0;
    if (::read(ends[0], &number, 1) != 1)
        return;
    qCInfo(lcPlatform, "Asked to end by SIG%s", sigabbrev_np(number));
    whenAsked();
}
