#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

// What the log may show of text and addresses the game did not write itself.
// A log line is read by people and by tools: text from outside must not be
// able to start a line of its own, steer the terminal or fill the log, and an
// address must never show the user name and password it may carry.
class LogText
{
public:
    // Longer text is cut here, with a note of how much was left out.
    static constexpr qsizetype maxLength = 200;

    // text with every control, format and line-separating character written
    // as an escape (\n, \r, \t, \x1b, \u202e...), at most maxLength of its
    // characters. Backslashes stay as they are.
    static QString untrusted(QStringView text);
    // The address without its user information, shown as untrusted text.
    static QString address(const QUrl &url);
    // Text that may be an address: what it names, without user information
    // even when it is no valid URL.
    static QString address(const QString &text);
};
