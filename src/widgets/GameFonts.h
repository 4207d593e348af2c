#pragma once

#include <QFont>

// The game's typefaces: the typewriter face of the stories (shipped with
// the game) and the light sans face of the balances.
class GameFonts
{
public:
    // Registers the shipped fonts; safe to call more than once.
    static void install();
    // The typewriter face, with colour emoji; the letters it lacks (Greek,
    // Cyrillic, CJK) come from the desktop's fonts through Qt's fallback.
    static QFont storyFont(int pixelSize);
    static QFont balanceFont(int pixelSize);
};
