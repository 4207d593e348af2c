#pragma once

#include "DeviceProfile.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

// `quorrin tour --out DIR`: plays the game through, headless, from the
// title to the settings, and writes a picture of each step into DIR. It
// plays on a fresh profile: the one given with --profile, which must not
// have been played yet, or a new temporary one, so a tour never spends a
// player's coins. It asks nothing of the network. Needs a QApplication.
class TourCommand
{
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    TourCommand(std::optional<QString> profileFolder, const DeviceProfile &device, std::optional<QString> packsFolder);

    // arguments are the words after `tour`.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err) const;

    static const char *usage();

private:
    std::optional<QString> profileFolder;
    DeviceProfile device;
    std::optional<QString> packsFolder;
};
