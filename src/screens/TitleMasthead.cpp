/*
 * Lays out the title's icon, name and tagline in one column, built once in the constructor and not
 * changed afterwards. The icon is drawn from the bundle at the screen's pixel ratio, from the
 * vector drawing if it loads and from a ready picture otherwise. Pictures and tagline text are
 * scaled by different calls on the device profile.
 */
#include "TitleMasthead.h"

#include "Bundle.h"
#include "GameFonts.h"
#include "ScreensLog.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

QPixmap drawnGameIcon(const Bundle &bundle, int side, qreal ratio)
{
    QPixmap icon(QSize(side, side) * ratio);
    // A new pixmap holds undefined pixels, so it is cleared first; what the drawing leaves
    // uncovered stays see-through.
    icon.fill(Qt::transparent);
    QSvgRenderer drawing(bundle.pathForResource(QStringLiteral("quorrin"), QStringLiteral("svg")));
    if (drawing.isValid()) {
        QPainter painter(&icon);
        drawing.render(&painter);
    } else {
        qCWarning(lcScreens, "The game's icon drawing is missing; the title shows its picture instead");
        icon = QPixmap(bundle.pathForResource(QStringLiteral("quorrin-256"), QStringLiteral("png")))
                   .scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Set last, once the pixels are in place: a side of 60 at ratio 2 is 120 pixels, which then
    // lay out as 60. Without it the label would take the icon for one twice as large.
    icon.setDevicePixelRatio(ratio);
    return icon;
}

} // namespace

TitleMasthead::TitleMasthead(const Bundle &bundle, const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("#gameName { color: #2b2b2b; }"
                                 "#tagline { color: #7a7264; font-size: %1px; }")
                      .arg(device.fromPhone(14)));

    auto *icon = new QLabel(this);
    // A label with only a pixmap has no text for a screen reader to speak.
    icon->setAccessibleName(QStringLiteral("Quorrin"));
    icon->setObjectName(QStringLiteral("gameIcon"));
    icon->setPixmap(drawnGameIcon(bundle, device.pictureFromPhone(60), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("Quorrin"), this);
    name->setObjectName(QStringLiteral("gameName"));
    // The name grows with the icon it stands under: the two are one picture.
    name->setFont(GameFonts::storyFont(device.pictureFromPhone(28)));
    name->setAlignment(Qt::AlignCenter);
    auto *tagline = new QLabel(tr("Fill in the blanks, finish the story."), this);
    tagline->setObjectName(QStringLiteral("tagline"));
    tagline->setAlignment(Qt::AlignCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(device.pictureFromPhone(6));
    column->addWidget(icon);
    column->addWidget(name);
    column->addWidget(tagline);
}
