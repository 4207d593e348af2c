#include "GameFonts.h"

#include "Bundle.h"

#include <QFontDatabase>

namespace {
const QString storyFamily = QStringLiteral("Quorrin Typewriter");
}

void GameFonts::install()
{
    // Fonts come from the program itself: nothing on the disk may replace them.
    static const bool installed = [] {
        const Bundle shipped = Bundle::shipped();
        for (const QString &name : {QStringLiteral("QuorrinTypewriter-Regular"), QStringLiteral("QuorrinTypewriter-Bold")})
            QFontDatabase::addApplicationFont(shipped.pathForResource(name, QStringLiteral("otf")));
        return true;
    }();
    Q_UNUSED(installed);
}

QFont GameFonts::storyFont(int pixelSize)
{
    install();
    QFont font(storyFamily);
    font.setPixelSize(pixelSize);
    return font;
}

QFont GameFonts::balanceFont(int pixelSize)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Light);
    font.setPixelSize(pixelSize);
    return font;
}
