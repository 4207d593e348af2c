#include "SolveView.h"

#include "BalanceButton.h"
#include "BarButton.h"
#include "Hints.h"
#include "LetterBoxLayout.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *hintButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setProperty("hint", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

SolveView::SolveView(const Bundle &bundle, const DeviceProfile &device, int videoReward, QWidget *parent)
    : QWidget(parent)
    , bars(device)
    , margin(device.fromPhone(8))
    , noteHeight(device.fromPhone(20))
    , hintHeight(device.pictureFromPhone(44))
    , close(new BarButton(tr("Close"), QStringLiteral("closeSolveButton"), bars, this))
    , title(new QLabel(tr("Help"), this))
    , balance(new BalanceButton(bundle, device.isPad(), this))
    , letterHint(hintButton(tr("Reveal a letter\n%1 coins").arg(Hints::letterPrice), QStringLiteral("solveLetterButton"), this))
    , wordHint(hintButton(tr("Fill in the word\n%1 coins").arg(Hints::wholeWordThreshold),
                          QStringLiteral("solveEntireWordButton"), this))
    , wordLength(new QLabel(this))
    , videoNote(new QLabel(tr("Short of coins?"), this))
    , videoHint(hintButton(videoReward == 1 ? tr("Watch a video for 1 coin")
                                            : tr("Watch a video for %1 coins").arg(videoReward),
                           QStringLiteral("playVideoButton"), this))
{
    setObjectName(QStringLiteral("topView"));
    setAttribute(Qt::WA_StyledBackground);
    balance->setObjectName(QStringLiteral("moneyLabel2"));
    title->setObjectName(QStringLiteral("solveTitle"));
    title->setAlignment(Qt::AlignCenter);
    wordLength->setObjectName(QStringLiteral("wordLength"));
    wordLength->setAlignment(Qt::AlignCenter);
    wordLength->setWordWrap(true);
    videoNote->setObjectName(QStringLiteral("videoNote"));
    videoNote->setAlignment(Qt::AlignCenter);
    videoHint->setProperty("video", true);
    setStyleSheet(QStringLiteral(
        "#topView { background: #f6f1e6; }"
        "#solveTitle { color: #3a3a3a; font-size: %1px; font-weight: bold; }"
        "#wordLength, #videoNote { color: #7a7264; font-size: %2px; }"
        "QPushButton[hint=\"true\"] { background: #1f6fb2; color: #ffffff; border: none; border-radius: %3px;"
        " font-size: %5px; font-weight: bold; }"
        "QPushButton[hint=\"true\"]:pressed { background: #17598f; }"
        "QPushButton[hint=\"true\"]:focus { border: 3px solid #2b2b2b; }"
        "QPushButton[video=\"true\"] { background: #c9962b; font-size: %4px; }"
        "QPushButton[video=\"true\"]:pressed { background: #a87b1f; }"
        "QLabel[letterBox=\"true\"] { background: #ffffff; border: 1px solid #3a3a3a; color: #2b2b2b; }")
                      .arg(device.fromPhone(18))
                      .arg(device.fromPhone(13))
                      .arg(device.fromPhone(8))
                      .arg(device.pictureFromPhone(15))
                      .arg(device.pictureFromPhone(13)));
}

void SolveView::createLetterBoxes(const QStringList &characters, int storyFontSize)
{
    removeLetterBoxes();
    wordLength->setText(characters.size() == 1 ? tr("The word has 1 letter.")
                                               : tr("The word has %1 letters. Buy them one at a time, or the whole word.")
                                                     .arg(characters.size()));
    if (characters.isEmpty())
        return;
    const LetterBoxLayout layout = LetterBoxLayout::forWidth(width(), int(characters.size()), storyFontSize);
    QFont boxFont = font();
    boxFont.setPixelSize(qRound(layout.fontSize));
    for (int tag = LetterBoxLayout::firstTag; tag < LetterBoxLayout::firstTag + characters.size(); ++tag) {
        auto *box = new QLabel(this);
        box->setProperty("tag", tag);
        box->setProperty("letterBox", true);
        box->setObjectName(QStringLiteral("letterBox%1").arg(tag));
        box->setGeometry(layout.frame(tag).toRect());
        box->setFont(boxFont);
        box->setAlignment(Qt::AlignCenter);
        box->show();
        boxes.append(box);
    }
}

QLabel *SolveView::letterBox(int tag) const
{
    for (QLabel *box : boxes) {
        if (box->property("tag").toInt() == tag)
            return box;
    }
    return nullptr;
}

void SolveView::removeLetterBoxes()
{
    qDeleteAll(boxes);
    boxes.clear();
}

void SolveView::resizeEvent(QResizeEvent *event)
{
    const int bar = bars.barHeight;
    const int third = width() / 3;
    int y = bars.promptHeight;
    close->setGeometry(0, y, third, bar);
    title->setGeometry(third, y, third, bar);
    balance->setGeometry(width() - third, y, third, bar);
    y += bar + margin;
    const int half = (width() - 3 * margin) / 2;
    letterHint->setGeometry(margin, y, half, hintHeight);
    wordHint->setGeometry(2 * margin + half, y, half, hintHeight);
    y += hintHeight + margin / 2;
    wordLength->setGeometry(margin, y, width() - 2 * margin, width() / 2 - y);
    // At the foot, clear of the letter boxes however tall a short word's are.
    const int videoTop = height() - 2 * margin - hintHeight;
    videoHint->setGeometry(margin, videoTop, width() - 2 * margin, hintHeight);
    videoNote->setGeometry(margin, videoTop - margin - noteHeight, width() - 2 * margin, noteHeight);
    QWidget::resizeEvent(event);
}

void SolveView::setVideoOffered(bool offered)
{
    videoNote->setVisible(offered);
    videoHint->setVisible(offered);
}
