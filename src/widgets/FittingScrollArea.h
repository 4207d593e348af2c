#pragma once

#include <QScrollArea>

// A scroll area that asks to be as tall as what it holds and, when the room
// runs out, takes what it is given down to a few lines and scrolls the rest.
// It scrolls to show a control inside it as that control takes the focus.
class FittingScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // It never asks for less than shortest, unless what it holds is shorter.
    FittingScrollArea(int shortest, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int contentHeight() const;

    int shortest;
};
