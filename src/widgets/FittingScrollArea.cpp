#include "FittingScrollArea.h"

#include <QApplication>

FittingScrollArea::FittingScrollArea(int shortest, QWidget *parent)
    : QScrollArea(parent)
    , shortest(shortest)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now, 0, 0);
    });
}

// Measured at the width it has once laid out: wrapped lines inside make the
// content's height depend on it.
int FittingScrollArea::contentHeight() const
{
    const QWidget *content = widget();
    if (!content)
        return 0;
    const int width = viewport()->width();
    const int height = content->hasHeightForWidth() && width > 0 ? content->heightForWidth(width)
                                                                 : content->sizeHint().height();
    return height + 2 * frameWidth();
}

QSize FittingScrollArea::sizeHint() const
{
    return QSize(QScrollArea::sizeHint().width(), contentHeight());
}

QSize FittingScrollArea::minimumSizeHint() const
{
    return QSize(QScrollArea::minimumSizeHint().width(), qMin(contentHeight(), shortest));
}
