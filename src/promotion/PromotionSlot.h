#pragma once

#include <QString>

// One goal slot: the two files on the maker's server that describe a
// promoted game, and the settings key that remembers its reward.
class PromotionSlot
{
public:
    static constexpr int first = 1;
    static constexpr int last = 10;
    // Where the files lie on the server.
    static QString folder();

    // number runs from first to last.
    explicit PromotionSlot(int number);

    int number() const { return slotNumber; }
    // The promoted game's page, opened when the player accepts the goal.
    QString linkFileName() const;
    // A URL in the promoted game's own scheme: it is installed when that opens.
    QString schemeFileName() const;
    QString redeemedKey() const;

private:
    // Slot 1's file names carry no number.
    QString numbered() const;

    int slotNumber;
};
