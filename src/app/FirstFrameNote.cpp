#include "FirstFrameNote.h"

#include "AppLog.h"

#include <QCoreApplication>
#include <QTimer>

FirstFrameNote::FirstFrameNote(QElapsedTimer started)
    : started(started)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameNote::eventFilter(QObject *watched, QEvent *event)
{
    // The first widget painted, whichever it is: a window wholly covered by
    // a screen that fills its own background is never asked to paint
    // itself.
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        QCoreApplication::instance()->removeEventFilter(this);
        // The whole frame is painted in one pass: it is whole once the event
        // loop is back.
        QTimer::singleShot(0, this, [this] {
            qCInfo(lcApp, "On screen %lld ms after starting", static_cast<long long>(started.elapsed()));
        });
    }
    return false;
}
