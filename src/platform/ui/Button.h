#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPushButton>

// A push button laid out the phone's way: a background picture stretched to
// its bounds and a title placed by edge insets and a horizontal alignment.
class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr);

    void setBackgroundImage(const QPixmap &image);
    // A small picture drawn in the left inset, just before the title.
    void setTitleIcon(const QPixmap &icon);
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

private:
    QPixmap background;
    QPixmap titleIcon;
    QMargins insets;
    Qt::Alignment alignment = Qt::AlignHCenter;
    QColor titleColor;
    qreal opacity = 1;
};
