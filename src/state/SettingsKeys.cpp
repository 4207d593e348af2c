#include "SettingsKeys.h"

namespace SettingsKeys {

QString progressKey(long pack, long story, long blank)
{
    return QStringLiteral("gameProgressionPack%1Story%2Label%3").arg(pack).arg(story).arg(blank);
}

QString packIsComplete(long pack)
{
    return QStringLiteral("Pack%1isComplete").arg(pack);
}

QString packUnlocked(long pack)
{
    return QStringLiteral("Pack%1UnlockedKEY").arg(pack);
}

QString packStoryCompletion(int pack, qsizetype storyCount)
{
    return QStringLiteral("Pack%1Story%2CompletionKey").arg(pack).arg(storyCount);
}

QString revealedLetter(long pack, long story, const QString &answerKey, int letter)
{
    return QStringLiteral("story%1page%2%3letter%4").arg(pack).arg(story).arg(answerKey).arg(letter);
}

} // namespace SettingsKeys
