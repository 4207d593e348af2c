#pragma once

#include <QWidget>

#include <chrono>

class QLabel;
class QProgressBar;
class QPushButton;
class QVariantAnimation;

// A rewarded video playing over the whole window: the picture, a bar and a
// countdown to the reward, and Close (or Escape) to stop early. It ends
// once, watched to the end or not, and then leaves the window.
class RewardedVideoPlayer : public QWidget
{
    Q_OBJECT
public:
    RewardedVideoPlayer(std::chrono::milliseconds length, int reward, QWidget *parent = nullptr);

    QProgressBar *progressBar() const { return progress; }
    QLabel *countdownLabel() const { return countdown; }

Q_SIGNALS:
    void ended(bool watchedToEnd);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void played(int milliseconds);
    void end(bool watchedToEnd);
    QRect pictureRect() const;

    const int lengthMilliseconds;
    QVariantAnimation *clock;
    QPushButton *close;
    QLabel *caption;
    QProgressBar *progress;
    QLabel *countdown;
    int position = 0;
    bool hasEnded = false;
};
