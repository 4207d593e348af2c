#include "RewardedVideoPlayer.h"

#include "OverlayLayer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVariantAnimation>

namespace {

constexpr int margin = 16;
constexpr int barHeight = 44;

// What the video says, one line at a time as it plays.
const char *const scenes[] = {
    QT_TRANSLATE_NOOP("RewardedVideoPlayer", "Every story is missing a word."),
    QT_TRANSLATE_NOOP("RewardedVideoPlayer", "A pirate, a cake, a runaway bus…"),
    QT_TRANSLATE_NOOP("RewardedVideoPlayer", "Find the words. Finish the stories."),
    QT_TRANSLATE_NOOP("RewardedVideoPlayer", "New story packs are waiting for you."),
};
constexpr int sceneCount = int(std::size(scenes));

} // namespace

RewardedVideoPlayer::RewardedVideoPlayer(std::chrono::milliseconds length, int reward, QWidget *parent)
    : QWidget(parent)
    , lengthMilliseconds(qMax(1, int(length.count())))
    , clock(new QVariantAnimation(this))
    , close(new QPushButton(tr("Close"), this))
    , caption(new QLabel(
          reward == 1 ? tr("Watch to the end to earn 1 coin.") : tr("Watch to the end to earn %1 coins.").arg(reward),
          this))
    , progress(new QProgressBar(this))
    , countdown(new QLabel(this))
{
    setObjectName(QStringLiteral("rewardedVideoPlayer"));
    progress->setAccessibleName(tr("Video played"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "#rewardedVideoPlayer { background: #1d1a17; }"
        "#closeVideoButton { color: #f6f1e6; background: rgba(255, 255, 255, 30); border: none; border-radius: 8px;"
        "  font-size: 16px; padding: 0 14px; }"
        "#closeVideoButton:pressed { background: rgba(255, 255, 255, 60); }"
        "#videoCaption { color: #e8c35a; font-size: 15px; font-weight: bold; }"
        "#videoCountdown { color: #f6f1e6; font-size: 14px; }"
        "#videoProgress { background: rgba(255, 255, 255, 40); border: none; border-radius: 3px; }"
        "#videoProgress::chunk { background: #e8c35a; border-radius: 3px; }"));

    close->setObjectName(QStringLiteral("closeVideoButton"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::NoFocus);
    caption->setObjectName(QStringLiteral("videoCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    progress->setObjectName(QStringLiteral("videoProgress"));
    progress->setRange(0, lengthMilliseconds);
    progress->setTextVisible(false);
    countdown->setObjectName(QStringLiteral("videoCountdown"));
    countdown->setAlignment(Qt::AlignCenter);

    clock->setStartValue(0);
    clock->setEndValue(lengthMilliseconds);
    clock->setDuration(lengthMilliseconds);
    connect(clock, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { played(value.toInt()); });
    connect(clock, &QVariantAnimation::finished, this, [this] { end(true); });
    connect(close, &QPushButton::clicked, this, [this] { end(false); });
    played(0);
}

// The video runs from the moment the player can see it, not while it waits
// behind another overlay.
void RewardedVideoPlayer::showEvent(QShowEvent *event)
{
    if (clock->state() == QAbstractAnimation::Stopped && !hasEnded)
        clock->start();
    QWidget::showEvent(event);
}

void RewardedVideoPlayer::played(int milliseconds)
{
    position = milliseconds;
    progress->setValue(milliseconds);
    const int secondsLeft = (lengthMilliseconds - milliseconds + 999) / 1000;
    if (secondsLeft > 1)
        countdown->setText(tr("Reward in %1 seconds").arg(secondsLeft));
    else
        countdown->setText(secondsLeft == 1 ? tr("Reward in 1 second") : tr("Reward earned!"));
    update();
}

void RewardedVideoPlayer::end(bool watchedToEnd)
{
    if (hasEnded)
        return;
    hasEnded = true;
    clock->stop();
    Q_EMIT ended(watchedToEnd);
    if (auto *layer = qobject_cast<OverlayLayer *>(parentWidget()))
        layer->dismiss(this);
}

void RewardedVideoPlayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        end(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// A widescreen picture between the close button and the bar.
QRect RewardedVideoPlayer::pictureRect() const
{
    const int pictureWidth = width() - 2 * margin;
    const int pictureHeight = pictureWidth * 9 / 16;
    const int top = qMax(2 * margin + barHeight, (height() - pictureHeight) / 2 - 2 * margin);
    return QRect(margin, top, pictureWidth, pictureHeight);
}

void RewardedVideoPlayer::resizeEvent(QResizeEvent *event)
{
    close->setGeometry(width() - margin - 96, margin, 96, barHeight);
    const QRect picture = pictureRect();
    int y = picture.bottom() + 1 + margin;
    caption->setGeometry(margin, y, width() - 2 * margin, barHeight);
    y += barHeight + margin / 2;
    progress->setGeometry(margin, y, width() - 2 * margin, 6);
    y += 6 + margin / 2;
    countdown->setGeometry(margin, y, width() - 2 * margin, 24);
    QWidget::resizeEvent(event);
}

// A slow drift of warm colours behind the line the video is on, fading in
// as each scene starts.
void RewardedVideoPlayer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const QRect picture = pictureRect();
    const qreal played = qreal(position) / lengthMilliseconds;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(picture.topLeft(), picture.bottomRight());
    sky.setColorAt(0, QColor::fromHsvF(0.08 + 0.05 * played, 0.45, 0.95));
    sky.setColorAt(1, QColor::fromHsvF(0.58 - 0.08 * played, 0.55, 0.55));
    QPainterPath frame;
    frame.addRoundedRect(picture, 12, 12);
    painter.fillPath(frame, sky);

    // The page of a book, turning slowly across the picture.
    const QRectF page(picture.x() + picture.width() * (0.1 + 0.05 * played), picture.y() + picture.height() * 0.18,
        picture.width() * 0.35, picture.height() * 0.64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf7, 0xf3, 0xea, 230));
    painter.drawRoundedRect(page, 6, 6);
    painter.setBrush(QColor(0x3a, 0x36, 0x33, 140));
    for (int line = 0; line < 5; ++line) {
        const qreal lineWidth = page.width() * (line == 2 ? 0.45 : 0.75);
        painter.drawRect(
            QRectF(page.x() + page.width() * 0.12, page.y() + page.height() * (0.18 + 0.15 * line), lineWidth, 3));
    }
    painter.setBrush(QColor(0xe0, 0x7a, 0x5f));
    painter.drawRect(QRectF(page.x() + page.width() * 0.6, page.y() + page.height() * 0.45 - 3,
        page.width() * 0.28 * qMin(1.0, played * 2), 8));

    const int scene = qMin(sceneCount - 1, int(played * sceneCount));
    const qreal intoScene = played * sceneCount - scene;
    QColor ink(Qt::white);
    ink.setAlphaF(qMin(1.0, intoScene * 4));
    QFont font = painter.font();
    font.setPixelSize(qBound(14, picture.height() / 10, 30));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF words(page.right() + picture.width() * 0.05, picture.y(),
        picture.right() - page.right() - picture.width() * 0.08, picture.height());
    painter.drawText(words, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, tr(scenes[scene]));
}
