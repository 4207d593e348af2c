#pragma once

#include "BarMetrics.h"

#include <QStringList>
#include <QWidget>

class BalanceButton;
class BarButton;
class Bundle;
class QLabel;
class QPushButton;

// The help page over the story: the balance, the hints for sale with their
// prices, one box per letter of the answer, filled as letters are bought,
// and at the foot a video to watch for coins.
class SolveView : public QWidget
{
    Q_OBJECT
public:
    SolveView(const Bundle &bundle, const DeviceProfile &device, int videoReward, QWidget *parent);

    BalanceButton *balanceButton() const { return balance; }
    BarButton *closeButton() const { return close; }
    QPushButton *letterButton() const { return letterHint; }
    QPushButton *wordButton() const { return wordHint; }
    QPushButton *videoButton() const { return videoHint; }
    // Without a video network there is nothing to watch: the foot is empty.
    void setVideoOffered(bool offered);

    // Empty boxes for the characters, tagged from 22 in order.
    void createLetterBoxes(const QStringList &characters, int storyFontSize);
    // The box with tag, looked for among this view's own boxes only, so a
    // story's blank that happens to carry the same number is never taken.
    QLabel *letterBox(int tag) const;
    void removeLetterBoxes();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const BarMetrics bars;
    // Room between the controls and from the view's edges.
    const int margin;
    const int noteHeight;
    // The hints for sale share the view's width, which on the tablet is more
    // than twice the phone's: they grow as the pictures do, so that their
    // labels fill them as they do on the phone.
    const int hintHeight;
    BarButton *close;
    QLabel *title;
    BalanceButton *balance;
    QPushButton *letterHint;
    QPushButton *wordHint;
    QLabel *wordLength;
    QLabel *videoNote;
    QPushButton *videoHint;
    QList<QLabel *> boxes;
};
