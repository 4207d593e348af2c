#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Processes of their own, each holding connections to a local socket open
// without a word until the test lets them go. A child makes system calls
// only: nothing of Qt runs after the fork.
class IdleSenders
{
public:
    // Returns once every process has made all its connections, which need
    // no accepting: the listener's backlog takes them.
    IdleSenders(const QString &socketPath, int processes, int connectionsEach)
    {
        const QByteArray path = socketPath.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), std::min(sizeof address.sun_path - 1, size_t(path.size())));
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        for (int p = 0; p < processes; ++p) {
            const pid_t child = ::fork();
            if (child == 0)
                hold(connectionsEach, ready[1]);
            if (child > 0)
                children.push_back(child);
        }
        ::close(ready[1]);
        ::close(release[0]);
        for (size_t c = 0; c < children.size(); ++c) {
            char said = 0;
            if (::read(ready[0], &said, 1) == 1 && said == 'y')
                ++connected;
        }
        ::close(ready[0]);
    }
    ~IdleSenders() { letGo(); }
    IdleSenders(const IdleSenders &) = delete;
    IdleSenders &operator=(const IdleSenders &) = delete;

    // Processes that made every connection they were to make.
    int connectedProcesses() const { return connected; }

    // Every connection closes as its process ends.
    void letGo()
    {
        if (release[1] < 0)
            return;
        ::close(release[1]);
        release[1] = -1;
        for (const pid_t child : children)
            ::waitpid(child, nullptr, 0);
        children.clear();
    }

private:
    [[noreturn]] void hold(int connections, int readyPipe)
    {
        ::close(release[1]);
        bool made = true;
        for (int c = 0; c < connections; ++c) {
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            made = made && socket >= 0
                   && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        }
        const char said = made ? 'y' : 'n';
        if (::write(readyPipe, &said, 1) == 1) {
            char nothing = 0;
            // Ends when the test closes its end of the pipe.
            while (::read(release[0], &nothing, 1) > 0) {
            }
        }
        ::_exit(0);
    }

    sockaddr_un address{AF_UNIX, {}};
    int release[2] = {-1, -1};
    std::vector<pid_t> children;
    int connected = 0;
};
