#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's arguments: the options that may stand anywhere (--profile,
// --device, --packs and Qt's own) taken out, and what remains.
class CommandLine
{
public:
    explicit CommandLine(QStringList arguments);

    bool isValid() const { return error.isEmpty(); }
    QString errorMessage() const { return error; }

    std::optional<QString> profile;
    std::optional<QString> device;
    std::optional<QString> packs;
    // The options QGuiApplication and QApplication document, with their
    // values, each named with one dash however it was given. Qt reads them
    // from the program's arguments itself.
    QStringList qtArguments;
    // What is left: a command and its arguments.
    QStringList remaining;

private:
    std::optional<QString> takeOption(const QString &name);
    void takeQtOptions();
    QString error;
};
