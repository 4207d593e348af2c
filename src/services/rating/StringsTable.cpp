/*
 * Loads a table of texts from a file: the data is first tried as a property list, and only if that
 * gives no dictionary is it decoded and parsed as text. The parser moves a single position forward
 * through the text and gives either all entries or none. A failure leaves the table empty, so
 * lookups in it return their fallback.
 */
#include "StringsTable.h"

#include "PropertyList.h"
#include "RatingLog.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace {

// Reads the text form: quoted keys and values with backslash escapes,
// separated by "=" and ended by ";", between /* */ and // comments.
class TextReader
{
public:
    explicit TextReader(const QString &text) : text(text) {}

    std::optional<QHash<QString, QString>> read()
    {
        QHash<QString, QString> entries;
        // The text may end only here, between entries; an end inside one makes quoted or expect
        // fail, which discards the entries read so far.
        while (skipSpaceAndComments()) {
            std::optional<QString> key = quoted();
            if (!key || !expect(u'='))
                return std::nullopt;
            std::optional<QString> value = quoted();
            if (!value || !expect(u';'))
                return std::nullopt;
            // A key that comes twice keeps its last value.
            entries.insert(*key, *value);
        }
        return entries;
    }

private:
    // False at the end of the text.
    bool skipSpaceAndComments()
    {
        while (at < text.size()) {
            if (text.at(at).isSpace()) {
                ++at;
            } else if (text.mid(at, 2) == QLatin1String("/*")) {
                const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
                // A comment that is never closed runs to the end of the text.
                at = end < 0 ? text.size() : end + 2;
            } else if (text.mid(at, 2) == QLatin1String("//")) {
                const qsizetype end = text.indexOf(u'\n', at);
                at = end < 0 ? text.size() : end + 1;
            } else {
                return true;
            }
        }
        return false;
    }

    bool expect(QChar c)
    {
        skipSpaceAndComments();
        if (at >= text.size() || text.at(at) != c)
            return false;
        ++at;
        return true;
    }

    std::optional<QString> quoted()
    {
        skipSpaceAndComments();
        if (at >= text.size() || text.at(at) != u'"')
            return std::nullopt;
        QString result;
        for (++at; at < text.size(); ++at) {
            const QChar c = text.at(at);
            if (c == u'"') {
                ++at;
                return result;
            }
            // A backslash as the very last character is taken as it is; the loop then ends, and
            // the missing closing quote fails the read.
            if (c != u'\\' || at + 1 >= text.size()) {
                result += c;
                continue;
            }
            const QChar escaped = text.at(++at);
            // Any escaped character without a meaning of its own here stands for itself, which
            // also covers the quote and the backslash.
            result += escaped == u'n' ? QChar(u'\n') : escaped == u'r' ? QChar(u'\r') : escaped == u't' ? QChar(u'\t') : escaped;
        }
        return std::nullopt;
    }

    QString text;
    qsizetype at = 0;
};

} // namespace

StringsTable StringsTable::fromFile(const QString &path)
{
    StringsTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRating, "The texts in %s cannot be read: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return table;
    }
    const QByteArray data = file.readAll();
    if (std::optional<QVariant> list = PropertyList::fromData(data); list && list->typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = list->toMap();
        // A value with no string form, such as a nested dictionary, becomes an empty text and not
        // a missing one, so the fallback is not used for it.
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
            table.texts.insert(entry.key(), entry.value().toString());
        return table;
    }
    // A byte order mark selects the encoding; without one the data is taken as UTF-8.
    QStringDecoder decode(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    const QString text = decode(data);
    if (std::optional<QHash<QString, QString>> entries = TextReader(text).read(); entries && !decode.hasError())
        table.texts = *entries;
    else
        qCWarning(lcRating, "The texts in %s are not a strings table; they are not used", qUtf8Printable(path));
    return table;
}
