#pragma once

#include "Button.h"

// A pack's picture button: the pack's picture, an overlay picture over it
// (the lock or the completion ribbon) and a small line of progress set in
// the picture's own free space, all within the button's frame.
class PackButton : public Button
{
    Q_OBJECT
public:
    explicit PackButton(QWidget *parent = nullptr);

    void setImage(const ImageResource &image);
    ImageResource image() const { return foreground; }
    // Empty for none.
    void setProgressText(const QString &text);
    QString progressText() const { return progress; }

protected:
    void paintContent(QPainter &painter) override;

private:
    ImageResource foreground;
    QString progress;
};
