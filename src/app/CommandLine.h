#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's arguments: the options that may stand anywhere (--profile,
// --device, --packs) taken out, and what remains.
class CommandLine
{
public:
    explicit CommandLine(QStringList arguments);

    bool isValid() const { return error.isEmpty(); }
    QString errorMessage() const { return error; }

    std::optional<QString> profile;
    std::optional<QString> device;
    std::optional<QString> packs;
    // What is left: a command and its arguments, or Qt's own options.
    QStringList remaining;

private:
    std::optional<QString> takeOption(const QString &name);
    QString error;
};
