#include "StoryPack.h"

#include "Bundle.h"
#include "PropertyList.h"
#include "RegularFile.h"
#include "StateLog.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The shipped packs are some 30 KB each; an author's pack a hundred times
// that size is still far from this.
constexpr qint64 largestPackFile = 4 * 1024 * 1024;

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
    const RegularFile::Reading file = RegularFile::read(path, largestPackFile);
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
    QList<StoryRecord> records;
    const QVariantList list = root->toList();
    for (qsizetype s = 0; s < list.size(); ++s) {
        if (isDictionaryOfStrings(list.at(s))) {
            records.append(StoryRecord(list.at(s).toMap()));
        } else {
            records.append(StoryRecord());
            reading.unreadableRecords.append(s);
        }
    }
    reading.pack = StoryPack(std::move(records));
    return reading;
}

std::optional<StoryPack> StoryPack::fromFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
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
    return reading.pack;
}
