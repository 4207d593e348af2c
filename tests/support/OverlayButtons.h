#pragma once

#include <QPushButton>
#include <QStringList>
#include <QWidget>

// The buttons of an alert, sheet or menu, found the way the player finds
// them: by their titles.
inline QPushButton *buttonTitled(const QWidget *overlay, const QString &title)
{
    for (QPushButton *candidate : overlay->findChildren<QPushButton *>()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

// The titles of an overlay's buttons, top to bottom and left to right.
inline QStringList buttonTitles(const QWidget *overlay)
{
    QList<QPushButton *> buttons = overlay->findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [overlay](QPushButton *a, QPushButton *b) {
        const QPoint pa = a->mapTo(overlay, QPoint()), pb = b->mapTo(overlay, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList titles;
    for (QPushButton *button : std::as_const(buttons))
        titles.append(button->text());
    return titles;
}
