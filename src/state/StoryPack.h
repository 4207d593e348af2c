#pragma once

#include "StoryRecord.h"

#include <QList>
#include <QString>

#include <optional>

class Bundle;

// A story pack: the stories of "storiesData<n>.plist" in play order.
class StoryPack
{
public:
    static constexpr int packCount = 5;

    StoryPack() = default;

    static QString resourceName(long pack) { return QStringLiteral("storiesData%1").arg(pack); }

    // The pack's stories, or none when its resource is missing or unreadable.
    static std::optional<StoryPack> load(long pack, const Bundle &bundle);
    // Reads one pack file. A file that is not a property list, or whose root
    // is not an array, gives none; a record that is not a dictionary of
    // strings is kept as an empty record. Each problem is logged once,
    // naming the file.
    static std::optional<StoryPack> fromFile(const QString &path);

    qsizetype count() const { return records.size(); }
    bool isEmpty() const { return records.isEmpty(); }
    // Record s (from 0); an empty record when s is out of range.
    StoryRecord record(qsizetype story) const { return records.value(story); }

private:
    explicit StoryPack(QList<StoryRecord> records) : records(std::move(records)) {}
    QList<StoryRecord> records;
};
