#include "PluralForms.h"

#include <QHash>

namespace {

const QHash<QString, QString> &irregularPlurals()
{
    static const QHash<QString, QString> plurals{
        {QStringLiteral("child"), QStringLiteral("children")}, {QStringLiteral("foot"), QStringLiteral("feet")},
        {QStringLiteral("goose"), QStringLiteral("geese")},    {QStringLiteral("man"), QStringLiteral("men")},
        {QStringLiteral("mouse"), QStringLiteral("mice")},     {QStringLiteral("ox"), QStringLiteral("oxen")},
        {QStringLiteral("person"), QStringLiteral("people")},  {QStringLiteral("tooth"), QStringLiteral("teeth")},
        {QStringLiteral("woman"), QStringLiteral("women")},    {QStringLiteral("die"), QStringLiteral("dice")},
    };
    return plurals;
}

bool isVowel(QChar letter)
{
    return QStringLiteral("aeiou").contains(letter);
}

void addPlurals(const QString &word, QStringList &forms)
{
    forms.append(word + QLatin1Char('s'));
    static const QString takingEs[] = {QStringLiteral("s"),  QStringLiteral("x"),  QStringLiteral("z"),
                                       QStringLiteral("ch"), QStringLiteral("sh"), QStringLiteral("o")};
    for (const QString &ending : takingEs) {
        if (word.endsWith(ending))
            forms.append(word + QStringLiteral("es"));
    }
    if (word.size() > 1 && word.endsWith(QLatin1Char('y')) && !isVowel(word.at(word.size() - 2)))
        forms.append(word.chopped(1) + QStringLiteral("ies"));
    if (word.endsWith(QLatin1Char('f')))
        forms.append(word.chopped(1) + QStringLiteral("ves"));
    if (word.endsWith(QStringLiteral("fe")))
        forms.append(word.chopped(2) + QStringLiteral("ves"));
}

void addSingulars(const QString &word, QStringList &forms)
{
    // Short words and words that only look plural (glass, bus, iris, news,
    // yours) keep their s; the stem would be a word of its own too often.
    static const QStringList notPlurals{QStringLiteral("news"), QStringLiteral("yours"), QStringLiteral("ours"),
                                        QStringLiteral("hers"), QStringLiteral("theirs")};
    if (word.size() < 4 || !word.endsWith(QLatin1Char('s')) || word.endsWith(QStringLiteral("ss"))
        || word.endsWith(QStringLiteral("us")) || word.endsWith(QStringLiteral("is")) || notPlurals.contains(word))
        return;
    forms.append(word.chopped(1));
    // Only what takes -es as a plural loses it (boxes, dishes, tomatoes; toes
    // is no to).
    const QString stem = word.chopped(2);
    if (word.endsWith(QStringLiteral("es")) && stem.size() >= 3) {
        QStringList plurals;
        addPlurals(stem, plurals);
        if (plurals.contains(word))
            forms.append(stem);
    }
    if (word.endsWith(QStringLiteral("ies")))
        forms.append(word.chopped(3) + QLatin1Char('y'));
    if (word.endsWith(QStringLiteral("ves"))) {
        forms.append(word.chopped(3) + QLatin1Char('f'));
        forms.append(word.chopped(3) + QStringLiteral("fe"));
    }
}

} // namespace

QStringList PluralForms::otherForms(const QString &word)
{
    const QString lower = word.toLower();
    QStringList forms;
    const QHash<QString, QString> &irregular = irregularPlurals();
    if (const auto plural = irregular.constFind(lower); plural != irregular.cend())
        forms.append(*plural);
    if (const QString singular = irregular.key(lower); !singular.isEmpty())
        forms.append(singular);
    addPlurals(lower, forms);
    addSingulars(lower, forms);
    forms.removeAll(lower);
    forms.removeDuplicates();
    return forms;
}
