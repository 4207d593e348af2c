/*
 * Turns a slot number into the file names and the settings key that belong to it.
 */
#include "PromotionSlot.h"

#include <QtGlobal>

QString PromotionSlot::folder()
{
    return QStringLiteral("/wp-content/uploads/2015/01/");
}

PromotionSlot::PromotionSlot(int number)
    : slotNumber(number)
{
    Q_ASSERT(number >= first && number <= last);
}

QString PromotionSlot::numbered() const
{
    // Slot 1 gives "quorrinapptopromotequorrin.txt", slot 2 "quorrinapptopromote2quorrin.txt".
    return slotNumber == 1 ? QString() : QString::number(slotNumber);
}

QString PromotionSlot::linkFileName() const
{
    return QStringLiteral("quorrinapptopromote%1quorrin.txt").arg(numbered());
}

QString PromotionSlot::schemeFileName() const
{
    return QStringLiteral("quorrinapptopromoteURLscheme%1quorrin.txt").arg(numbered());
}

QString PromotionSlot::redeemedKey() const
{
    // Uses the number itself and not numbered(), so slot 1 has the key "CrossPromo1Redeemed"
    // although its file names carry no digit.
    return QStringLiteral("CrossPromo%1Redeemed").arg(slotNumber);
}
