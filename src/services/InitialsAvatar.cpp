#include "InitialsAvatar.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

#include <array>

namespace {

// Calm, saturated tones that keep white letters readable.
constexpr std::array<QRgb, 8> badgeColours = {
    0xff3f6fb5, 0xff2e8b7a, 0xff8e5bb0, 0xffc0573a,
    0xff5a7d2b, 0xffb0436e, 0xff34778f, 0xff9a6a1f,
};

QColor badgeColour(const QString &displayName)
{
    // A fixed hash, not qHash: qHash is seeded per process, the badge must not be.
    quint32 hash = 2166136261u;
    for (const QChar character : displayName) {
        hash ^= character.unicode();
        hash *= 16777619u;
    }
    return QColor::fromRgb(badgeColours[hash % badgeColours.size()]);
}

} // namespace

QString InitialsAvatar::initials(const QString &displayName)
{
    const QStringList words = displayName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letters;
    for (const QString &word : words.mid(0, 2)) {
        // A letter outside the basic plane is two UTF-16 units; keep it whole.
        const qsizetype length = word.front().isHighSurrogate() ? 2 : 1;
        letters += word.left(length).toUpper();
    }
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

QImage InitialsAvatar::render(const QString &displayName, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(badgeColour(displayName));
    painter.drawEllipse(image.rect());

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size * 2 / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, initials(displayName));
    return image;
}
