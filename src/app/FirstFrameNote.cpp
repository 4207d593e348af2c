#include "FirstFrameNote.h"

#include "AppLog.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

FirstFrameNote::FirstFrameNote(QElapsedTimer started)
    : started(started)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameNote::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        QCoreApplication::instance()->removeEventFilter(this);
        // A window paints itself before its children: the frame is whole
        // once the event loop is back.
        QTimer::singleShot(0, this, [this] {
            qCInfo(lcApp, "On screen %lld ms after starting", static_cast<long long>(started.elapsed()));
        });
    }
    return false;
}
