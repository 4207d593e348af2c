#pragma once

#include <QLabel>

// A one-line label that, given less room than its text needs, shows the text
// cut short with an ellipsis instead of clipped. Its text (and what a screen
// reader hears) stays whole.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
