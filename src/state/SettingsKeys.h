#pragma once

#include <QString>

// Every settings key the game's own code uses, declared once.
namespace SettingsKeys {

inline const QString hasRunAppOnce = QStringLiteral("hasRunAppOnceKey");
inline const QString userMoney = QStringLiteral("userMoneyKEY");
inline const QString userScore = QStringLiteral("userScoreKEY");
inline const QString userAchievement = QStringLiteral("userAchievementKEY");
inline const QString currentPack = QStringLiteral("currentPackKEY");
inline const QString currentStoryCount = QStringLiteral("currentStoryCountSetsObjectAtIndexKEY");
inline const QString originalScrollviewPos = QStringLiteral("originalScrollviewPos");

// "gameProgressionPack" p "Story" s "Label" b: whether that blank is answered.
QString progressKey(long pack, long story, long blank);

QString packIsComplete(long pack);                 // "Pack%disComplete"
QString packUnlocked(long pack);                   // "Pack%dUnlockedKEY"
QString packStoryCompletion(int pack, qsizetype storyCount); // "Pack%dStory%luCompletionKey"

// "story%ldpage%ld%@letter%d": letter i of the answer under answerKey.
QString revealedLetter(long pack, long story, const QString &answerKey, int letter);

} // namespace SettingsKeys
