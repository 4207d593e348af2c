#include "PushCommand.h"

#include "PushChannel.h"
#include "QuorrinRun.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct PushOutcome
{
    int exitCode;
    QString out;
    QString err;
    std::optional<QVariantMap> startedWith;
};

PushOutcome runPush(const TempProfile &profile, const QStringList &arguments)
{
    PushOutcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = PushCommand(Profile(profile.path()), [&](const QVariantMap &payload) {
                           outcome.startedWith = payload;
                       }).run(arguments, out, err);
    out.flush();
    err.flush();
    return outcome;
}

TEST(PushCommand, WithNoGameRunningItStartsOneWithTheNotification)
{
    TempProfile profile;
    const PushOutcome outcome = runPush(profile, {R"({"aps":{"alert":"New"},"u":1234567890})"});
    EXPECT_EQ(outcome.exitCode, PushCommand::Success) << qPrintable(outcome.err);
    ASSERT_TRUE(outcome.startedWith);
    EXPECT_EQ(outcome.startedWith->value("u").toLongLong(), 1234567890);
    EXPECT_EQ(outcome.startedWith->value("aps").toMap().value("alert").toString(), QStringLiteral("New"));
}

TEST(PushCommand, RefusesAMalformedPayloadWithoutStartingAGame)
{
    const QStringList cases[] = {
        {},
        {"{}", "{}"},
        {"u=1"},
        {"[1]"},
        {QString(20, '[') + QString(20, ']')},
        {"{\"u\":\"" + QString(5000, '1') + "\"}"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(qPrintable(arguments.join(' ').left(40)));
        TempProfile profile;
        const PushOutcome outcome = runPush(profile, arguments);
        EXPECT_EQ(outcome.exitCode, PushCommand::UsageError);
        EXPECT_FALSE(outcome.err.isEmpty());
        EXPECT_FALSE(outcome.startedWith);
    }
}

TEST(PushCommand, ReachesTheGameRunningOnTheProfile)
{
    TempProfile profile;
    PushChannel game;
    QList<QVariantMap> received;
    ASSERT_TRUE(game.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));

    for (const QString &payload : {QStringLiteral(R"({"u":42})"), QStringLiteral(R"({"u":"42"})")}) {
        const QuorrinRun run =
            runQuorrin({"push", "--profile", profile.path(), payload}, QProcessEnvironment::systemEnvironment(), 10000);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains("Delivered")) << qPrintable(run.out);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(0).value("u").toString(), received.at(1).value("u").toString());
}

// With no game on the profile, the command becomes the game, launched from
// the notification; later notifications, hostile ones among them, reach it
// while it keeps running.
TEST(PushCommand, StartsTheGameThatThenTakesFurtherNotifications)
{
    TempProfile profile;
    {
        // Its store lookups stay on this machine.
        QFile services(profile.file(QStringLiteral("services.ini")));
        ASSERT_TRUE(services.open(QIODevice::WriteOnly));
        services.write("[Store]\nlookupHost=127.0.0.1:1\n");
    }
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "quorrin.push.info=true");
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    QString log;
    auto logged = [&](const QString &text) {
        return QTest::qWaitFor(
            [&] {
                log += QString::fromLocal8Bit(game.readAll());
                return log.contains(text);
            },
            15000);
    };
    game.start(QStringLiteral(QUORRIN_EXECUTABLE), {"--profile", profile.path(), "push", R"({"u":1234567890})"});

    EXPECT_TRUE(logged("starting one with the notification")) << qPrintable(log);
    EXPECT_TRUE(logged("u = 1234567890")) << qPrintable(log);
    ASSERT_TRUE(logged("reach this game")) << qPrintable(log);

    QLocalSocket hostile;
    hostile.connectToServer(PushChannel::serverName(profile.path()));
    ASSERT_TRUE(hostile.waitForConnected(1000));
    hostile.write(QByteArray(1024 * 1024, '\xff'));
    EXPECT_TRUE(logged("was refused")) << qPrintable(log);

    const QuorrinRun run = runQuorrin({"push", "--profile", profile.path(), R"({"aps":{"alert":"Again"},"u":"77"})"},
                                      QProcessEnvironment::systemEnvironment(), 10000);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(logged("u = 77")) << qPrintable(log);
    EXPECT_EQ(game.state(), QProcess::Running);

    game.kill();
    game.waitForFinished();
}

} // namespace
