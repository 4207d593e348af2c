#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <mutex>

// Collects every log line while it lives, so a test can see that a problem
// was reported (and how often). Lines may come from any thread.
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }
    static bool contains(const QString &text)
    {
        const std::lock_guard lock(mutex());
        return std::any_of(lines().cbegin(), lines().cend(), [&](const QString &line) { return line.contains(text); });
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex linesMutex;
        return linesMutex;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        const std::lock_guard lock(mutex());
        lines().append(message);
    }
    QtMessageHandler previous;
};
