#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Calls queued from any thread to the main thread's event loop, run there
// one per event in the order given. What has not run when this goes is
// dropped. The calls travel through a lock of ours rather than inside the
// event, so that every write made before queuing is seen by the call.
class MainThreadCalls : public QObject
{
    Q_OBJECT
public:
    explicit MainThreadCalls(QObject *parent = nullptr);

    void post(std::function<void()> call);

private Q_SLOTS:
    void runNext();

private:
    std::mutex mutex;
    std::deque<std::function<void()>> pending;
};
