#include "LogText.h"

#include <QRegularExpression>

namespace {

bool needsEscape(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate: // half of a pair that is not there
        return true;
    default:
        return false;
    }
}

QString escaped(char32_t c)
{
    switch (c) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    if (c < 0x100)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    if (c < 0x10000)
        return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

} // namespace

QString LogText::untrusted(QStringView text)
{
    QStringView shown = text.left(maxLength);
    // A pair cut in two would show as neither of its halves.
    if (shown.size() < text.size() && shown.back().isHighSurrogate())
        shown.chop(1);
    QString result;
    result.reserve(shown.size());
    qsizetype i = 0;
    while (i < shown.size()) {
        const bool isPair = shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate();
        const qsizetype width = isPair ? 2 : 1;
        const char32_t c = isPair ? QChar::surrogateToUcs4(shown[i], shown[i + 1]) : shown[i].unicode();
        if (needsEscape(c))
            result += escaped(c);
        else
            result += shown.mid(i, width);
        i += width;
    }
    if (shown.size() < text.size())
        result += QStringLiteral("... (%1 more characters)").arg(text.size() - shown.size());
    return result;
}

QString LogText::address(const QUrl &url)
{
    return untrusted(url.toString(QUrl::RemoveUserInfo));
}

QString LogText::address(const QString &text)
{
    const QUrl url(text);
    if (url.isValid())
        return address(url);
    // What QUrl cannot read may still hold "scheme://user:password@host".
    static const QRegularExpression userInformation(QStringLiteral("(//)[^/?#@]*@"));
    return untrusted(QString(text).replace(userInformation, QStringLiteral("\\1")));
}
