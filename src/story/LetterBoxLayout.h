#pragma once

#include <QRectF>

// Where the solve view puts one box per letter of an answer: a row across
// its width, half a width down, each box half again as tall as it is wide.
struct LetterBoxLayout
{
    static constexpr int firstTag = 22;

    // width is the solve view's; letters the answer's length (at least 1).
    static LetterBoxLayout forWidth(qreal width, int letters, int storyFontSize);

    QRectF frame(int tag) const;

    long buttonWithSpace = 0;
    long solverWidth = 0;
    qreal top = 0;
    qreal fontSize = 0;
};
