#pragma once

class QImage;
class QLabel;

// Shows a player's photo in the label, clipped to the circle the label's
// square makes, sharp at the screen's pixel ratio. A null image clears it.
void showRoundPicture(QLabel *label, const QImage &image);
