#include "StoryPack.h"

#include "Bundle.h"
#include "PropertyList.h"
#include "StateLog.h"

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

std::optional<StoryPack> StoryPack::load(long pack, const Bundle &bundle)
{
    const QString path = bundle.pathForResource(resourceName(pack), QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    return fromFile(path);
}

std::optional<StoryPack> StoryPack::fromFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    const std::optional<QVariant> root = PropertyList::fromFile(path, &error);
    if (!root) {
        qCWarning(lcState).noquote() << "Story pack" << name << "cannot be read (" + error + "); it is left out";
        return std::nullopt;
    }
    if (root->typeId() != QMetaType::QVariantList) {
        qCWarning(lcState).noquote() << "Story pack" << name << "does not hold a list of stories; it is left out";
        return std::nullopt;
    }

    QList<StoryRecord> records;
    QStringList emptied;
    const QVariantList list = root->toList();
    for (qsizetype s = 0; s < list.size(); ++s) {
        if (isDictionaryOfStrings(list.at(s))) {
            records.append(StoryRecord(list.at(s).toMap()));
        } else {
            records.append(StoryRecord());
            emptied.append(QString::number(s));
        }
    }
    if (!emptied.isEmpty()) {
        qCWarning(lcState).noquote() << "Story pack" << name << "has stories that are not texts with answers, shown empty: index"
                                     << emptied.join(QStringLiteral(", "));
    }
    return StoryPack(std::move(records));
}
