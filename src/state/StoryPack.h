#pragma once

#include "StoryRecord.h"

#include <QList>
#include <QMap>
#include <QVariant>
#include <QString>

#include <optional>

class Bundle;
struct StoryPackReading;

// A story pack: the stories of "storiesData<n>.plist" in play order.
class StoryPack
{
public:
    static constexpr int packCount = 5;

    StoryPack() = default;

    static QString resourceName(long pack) { return QStringLiteral("storiesData%1").arg(pack); }
    // "storiesData1.plist" to "storiesData5.plist": the files a story
    // author's folder may replace.
    static QStringList resourceFileNames();

    // The pack's stories, or none when its resource is missing, unreadable
    // or too large.
    static std::optional<StoryPack> load(long pack, const Bundle &bundle);
    // A file that is not a property list, whose root is not an array, or
    // that is beyond the pack limits, gives no pack; a record that is not a
    // dictionary of strings, or is a story too large to play, is kept as an
    // empty record, so the stories after it keep their places and progress.
    static StoryPackReading read(const QString &path);
    // As read, with each problem logged once, naming the file.
    static std::optional<StoryPack> fromFile(const QString &path);

    qsizetype count() const { return records.size(); }
    bool isEmpty() const { return records.isEmpty(); }
    // Record s (from 0); an empty record when s is out of range.
    StoryRecord record(qsizetype story) const { return records.value(story); }

private:
    explicit StoryPack(QList<StoryRecord> records) : records(std::move(records)) {}
    QList<StoryRecord> records;
};

// What reading a pack file found, without a word in the log.
struct StoryPackReading
{
    std::optional<StoryPack> pack;             // none when the file gives no stories
    QString problem;                           // why it gives none
    QList<qsizetype> unreadableRecords;        // kept as empty records
    QMap<qsizetype, QString> oversizedRecords; // kept as empty records, each with what is too large
};
