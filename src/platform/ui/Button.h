#pragma once

#include "ImageResource.h"

#include <QMargins>
#include <QPushButton>

class QPainter;

// A push button laid out the phone's way: a background picture stretched to
// its bounds and a title placed by edge insets and a horizontal alignment.
class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr);

    void setBackgroundImage(const ImageResource &image);
    // A small picture drawn in the left inset, just before the title.
    void setTitleIcon(const ImageResource &icon);
    void setTitleEdgeInsets(const QMargins &insets);
    QMargins titleEdgeInsets() const { return insets; }
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    Qt::Alignment contentHorizontalAlignment() const { return alignment; }
    void setTitleColor(const QColor &color);
    // How opaque the whole button is drawn, for a bar that fades in and out.
    void setAlpha(qreal alpha);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Draws the button under its focus ring, with the painter set to its
    // opacity.
    virtual void paintContent(QPainter &painter);

private:
    ImageResource background;
    ImageResource titleIcon;
    QMargins insets;
    Qt::Alignment alignment = Qt::AlignHCenter;
    QColor titleColor;
    qreal opacity = 1;
};
