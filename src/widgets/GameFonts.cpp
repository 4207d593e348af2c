#include "GameFonts.h"

#include "Bundle.h"

#include <QFontDatabase>

namespace {
const QString storyFamily = QStringLiteral("Quorrin Typewriter");
// A story may hold emoji. Named, they come in colour from the desktop's
// emoji font; left to Qt's fallback, one that an ordinary font also has
// (a heart, a sun) would be drawn as that font's plain symbol.
const QString emojiFamily = QStringLiteral("Noto Color Emoji");
} // namespace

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
    QFont font;
    font.setFamilies({storyFamily, emojiFamily});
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
