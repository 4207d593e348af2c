#pragma once

#include <QWidget>

class Button;
class QLabel;
class QVBoxLayout;

// One group of a settings list, the phone's way: a small heading over a
// rounded card of clear buttons, one a row, split by hairlines.
class SettingsGroup : public QWidget
{
    Q_OBJECT
public:
    SettingsGroup(const QString &heading, int rowHeight, QWidget *parent = nullptr);

    // A new row at the bottom of the card; the group owns it.
    Button *addRow(const QString &title, const QString &name);

private:
    int rowHeight;
    QLabel *headingLabel;
    QWidget *card;
    QVBoxLayout *rows;
};
