#include "LetterBoxLayout.h"

LetterBoxLayout LetterBoxLayout::forWidth(qreal width, int letters, int storyFontSize)
{
    LetterBoxLayout layout;
    const qreal share = width / letters + 5;
    layout.buttonWithSpace = share > 31 ? 31 : long(share);
    // Long words get narrower boxes: the shortfall is shared out, truncated
    // toward zero like the rest of the arithmetic.
    layout.solverWidth = layout.buttonWithSpace + long((width - letters * layout.buttonWithSpace) / letters);
    layout.top = width * 0.5;
    layout.fontSize = storyFontSize + 0.6 * layout.solverWidth;
    return layout;
}

QRectF LetterBoxLayout::frame(int tag) const
{
    return QRectF((tag - firstTag) * solverWidth + 2.5, top, solverWidth - 5, solverWidth * 1.5);
}
