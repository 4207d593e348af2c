#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One story of a pack: its text under "Story" and its answers under "word1"
// to "wordN". A record that was not a dictionary of strings is empty.
class StoryRecord
{
public:
    StoryRecord() = default;
    explicit StoryRecord(QVariantMap entries) : entries(std::move(entries)) {}

    static QString textKey() { return QStringLiteral("Story"); }
    static QString answerKey(long blank) { return QStringLiteral("word%1").arg(blank); }

    QString story() const { return entries.value(textKey()).toString(); }
    // The answer to blank b (from 1); empty when the record has none.
    QString answer(long blank) const { return entries.value(answerKey(blank)).toString(); }
    // The text and the answers together: the first run takes one less than
    // this as the number of blanks.
    qsizetype entryCount() const { return entries.size(); }
    bool isEmpty() const { return entries.isEmpty(); }
    bool contains(const QString &key) const { return entries.contains(key); }
    QStringList keys() const { return entries.keys(); }

private:
    QVariantMap entries;
};
