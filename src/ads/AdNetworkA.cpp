#include "AdNetworkA.h"

#include "AdsLog.h"

void AdNetworkA::start(const QString &applicationId, AdNetworkADelegate *delegate)
{
    startedWith = applicationId;
    qCInfo(lcAds, "Ad network A started");
    auto *object = dynamic_cast<QObject *>(delegate);
    if (!object)
        return;
    QMetaObject::invokeMethod(
        object, [delegate, alive = QPointer<QObject>(object)] {
            if (alive)
                delegate->adNetworkDidStart();
        },
        Qt::QueuedConnection);
}
