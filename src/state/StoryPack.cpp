#include "StoryPack.h"

#include "Bundle.h"
#include "LogText.h"
#include "PackLimits.h"
#include "PropertyList.h"
#include "RegularFile.h"
#include "StateLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

bool isDictionaryOfStrings(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = value.toMap();
    return std::all_of(map.cbegin(), map.cend(),
                       [](const QVariant &entry) { return entry.typeId() == QMetaType::QString; });
}

} // namespace

QStringList StoryPack::resourceFileNames()
{
    QStringList names;
    for (int pack = 1; pack <= packCount; ++pack)
        names.append(resourceName(pack) + QStringLiteral(".plist"));
    return names;
}

std::optional<StoryPack> StoryPack::load(long pack, const Bundle &bundle)
{
    const QString path = bundle.pathForResource(resourceName(pack), QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    return fromFile(path);
}

StoryPackReading StoryPack::read(const QString &path)
{
    StoryPackReading reading;
    const RegularFile::Reading file = RegularFile::read(path, PackLimits::maxFileBytes);
    if (file.outcome == RegularFile::Outcome::TooLarge) {
        reading.problem = QStringLiteral("it is larger than %1 MB; a pack may be at most that large")
                              .arg(PackLimits::maxFileBytes / (1024 * 1024));
        return reading;
    }
    if (file.outcome != RegularFile::Outcome::Read) {
        reading.problem = file.problem;
        return reading;
    }
    QString error;
    const std::optional<QVariant> root = PropertyList::fromData(file.bytes, &error);
    if (!root) {
        reading.problem = QStringLiteral("it is not a property list (%1)").arg(error);
        return reading;
    }
    if (root->typeId() != QMetaType::QVariantList) {
        reading.problem = QStringLiteral("its root is not a list of stories");
        return reading;
    }
    const QVariantList list = root->toList();
    if (list.size() > PackLimits::maxStories) {
        reading.problem = QStringLiteral("it holds %1 stories; a pack may hold at most %2")
                              .arg(list.size())
                              .arg(PackLimits::maxStories);
        return reading;
    }
    QList<StoryRecord> records;
    for (qsizetype s = 0; s < list.size(); ++s) {
        const QVariant &story = list.at(s);
        if (!isDictionaryOfStrings(story)) {
            reading.unreadableRecords.append(s);
            records.append(StoryRecord());
        } else if (const QString excess = PackLimits::storyExcess(story.toMap()); !excess.isEmpty()) {
            reading.oversizedRecords.insert(s, excess);
            records.append(StoryRecord());
        } else {
            records.append(StoryRecord(story.toMap()));
        }
    }
    reading.pack = StoryPack(std::move(records));
    return reading;
}

std::optional<StoryPack> StoryPack::fromFile(const QString &path)
{
    const QString name = LogText::untrusted(QFileInfo(path).fileName());
    const StoryPackReading reading = read(path);
    if (!reading.pack) {
        qCWarning(lcState).noquote() << "Story pack" << name << "is left out:" << reading.problem;
        return std::nullopt;
    }
    if (!reading.unreadableRecords.isEmpty()) {
        QStringList indexes;
        for (qsizetype s : reading.unreadableRecords)
            indexes.append(QString::number(s));
        qCWarning(lcState).noquote() << "Story pack" << name
                                     << "has stories that are not dictionaries of strings, shown empty: index"
                                     << indexes.join(QStringLiteral(", "));
    }
    for (auto story = reading.oversizedRecords.cbegin(); story != reading.oversizedRecords.cend(); ++story) {
        const QString index = QString::number(story.key());
        qCWarning(lcState).noquote() << "Story pack" << name << "has a story too large to play, shown empty:"
                                     << QStringLiteral("index %1 (%2)").arg(index, story.value());
    }
    return reading.pack;
}
