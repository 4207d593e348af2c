#include "PushCommand.h"

#include "PushChannel.h"
#include "PushPayload.h"

namespace {

const QLatin1String pushError("quorrin push: ");

} // namespace

PushCommand::PushCommand(const Profile &profile, GameStarter startGame)
    : profile(profile)
    , startGame(std::move(startGame))
{
}

int PushCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 1) {
        err << "usage: quorrin [--profile DIR] push PAYLOAD   (PAYLOAD is one JSON object)\n";
        return UsageError;
    }
    const QByteArray bytes = arguments.first().toUtf8();
    // Refused here already, so that a game is never started for it.
    const PushPayload::Parsed parsed = PushPayload::parse(bytes);
    if (!parsed.payload) {
        err << pushError << "the payload was not sent because " << parsed.reason << '\n';
        return UsageError;
    }
    switch (PushChannel::send(profile.directory(), bytes)) {
    case PushChannel::SendResult::Delivered:
        out << "Delivered to the game on " << profile.directory() << '\n';
        return Success;
    case PushChannel::SendResult::NoGame:
        out << "No game runs on " << profile.directory() << "; starting one with the notification\n";
        startGame(*parsed.payload);
        return Success;
    case PushChannel::SendResult::Failed:
        break;
    }
    err << pushError << "the game on " << profile.directory() << " did not take the notification\n";
    return Failure;
}
