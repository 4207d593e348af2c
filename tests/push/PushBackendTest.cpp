/*
 * Runs PushBackend on temporary profiles and checks what reaches its JSON record there. Changes to
 * the current installation stay in memory until a save is asked for; the save happens in a later
 * turn of the event loop and is announced by installationSaved, which is why the tests spy on that
 * signal and keep the loop running. A save also needs the application id and client key to have
 * been set. NotificationSystem works on the same profile and backend, giving out the device token
 * and passing on badge numbers from payloads.
 */
#include "PushBackend.h"

#include "LogCapture.h"
#include "NotificationSystem.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString applicationId = QStringLiteral("AppIdAppIdAppIdAppIdAppIdAppIdAppIdAppId");
const QString clientKey = QStringLiteral("SecretKeySecretKeySecretKeySecretKey0042");

QByteArray tokenFrom(NotificationSystem &system)
{
    // Filled by the callback from within the event loop that qWaitFor runs below.
    std::optional<QByteArray> token;
    system.registerForRemoteNotificationTypes(NotificationSystem::Badge | NotificationSystem::Sound
                                                  | NotificationSystem::Alert,
                                              [&](const QByteArray &issued) { token = issued; });
    // The token comes later, as it does on the phone.
    EXPECT_FALSE(token);
    EXPECT_TRUE(QTest::qWaitFor([&] { return token.has_value(); }));
    // After a timeout this gives an empty array, so the caller's comparisons fail instead of an
    // empty optional being read.
    return token.value_or(QByteArray());
}

QJsonObject storedRecord(const TempProfile &profile)
{
    // A missing or unreadable record gives an empty object. Callers read the badge with toInt(-1),
    // so a missing badge shows as -1 and is not mistaken for a stored 0.
    QFile file(profile.file(PushBackend::fileNameInProfile()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(PushBackend, TheDeviceTokenStaysTheSameForAnInstallation)
{
    TempProfile profile, otherProfile;
    PushBackend backend(profile.path());
    PushBackend otherBackend(otherProfile.path());
    // Each NotificationSystem is a temporary that is gone at the end of its statement, so the
    // second token comes from a new object that shares just the profile and the backend with the
    // first.
    const QByteArray first = tokenFrom(*std::make_unique<NotificationSystem>(profile.path(), backend));
    const QByteArray again = tokenFrom(*std::make_unique<NotificationSystem>(profile.path(), backend));
    const QByteArray elsewhere = tokenFrom(*std::make_unique<NotificationSystem>(otherProfile.path(), otherBackend));
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, elsewhere);
}

TEST(PushBackend, SavesTheRecordInTheBackgroundAndReadsItBack)
{
    TempProfile profile;
    // The bytes 00 and ff would not survive being handled as plain text, so an equal token after
    // reopening shows that it is stored without loss.
    const QByteArray token = QByteArray::fromHex("00ff10ab");
    QString installationId;
    {
        PushBackend backend(profile.path());
        backend.setApplicationIdAndClientKey(applicationId, clientKey);
        QSignalSpy saved(&backend, &PushBackend::installationSaved);
        backend.currentInstallation().setDeviceTokenFromData(token);
        backend.saveInBackground();
        // The event loop has not run since the call, so a signal counted here would mean that the
        // save was made inside saveInBackground.
        EXPECT_EQ(saved.count(), 0);
        EXPECT_TRUE(saved.wait());
        installationId = backend.currentInstallation().installationId();
    }
    // The first backend was destroyed with its block; what this one knows comes from the profile.
    PushBackend reopened(profile.path());
    EXPECT_EQ(reopened.currentInstallation().installationId(), installationId);
    EXPECT_EQ(reopened.currentInstallation().deviceToken(), token);
}

TEST(PushBackend, ClearingTheBadgeSavesOnlyWhenItWasNotZero)
{
    const struct
    {
        int badge;
        int saves;
    } cases[] = {{0, 0}, {3, 1}};
    // From badge 3, clearBadge returns true, one save follows and the record exists. From 0 it
    // returns false and no file appears, which also shows that setBadge alone writes nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.badge);
        TempProfile profile;
        PushBackend backend(profile.path());
        backend.setApplicationIdAndClientKey(applicationId, clientKey);
        backend.currentInstallation().setBadge(c.badge);
        QSignalSpy saved(&backend, &PushBackend::installationSaved);
        EXPECT_EQ(backend.clearBadge(), c.saves == 1);
        // With badge 0 there is no signal to wait for, so the loop is turned by hand to give an
        // unwanted save the chance to show itself.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(saved.count(), c.saves);
        EXPECT_EQ(backend.currentInstallation().badge(), 0);
        EXPECT_EQ(QFile::exists(profile.file(PushBackend::fileNameInProfile())), c.saves == 1);
    }
}

TEST(PushBackend, AnEventualSaveWaitsUntilTheBackendCanBeReached)
{
    LogCapture log;
    TempProfile profile;
    PushBackend backend(profile.path());
    backend.setRetryInterval(10ms);
    QSignalSpy saved(&backend, &PushBackend::installationSaved);
    backend.currentInstallation().setBadge(3);
    backend.clearBadge();
    // Several retry intervals of 10 ms pass here. Without an id and key the save must stay
    // pending, neither reported as done nor dropped.
    QTest::qWait(50);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(backend.isSavePending());

    backend.setApplicationIdAndClientKey(applicationId, clientKey);
    EXPECT_TRUE(saved.wait());
    EXPECT_FALSE(backend.isSavePending());
    EXPECT_EQ(storedRecord(profile).value("badge").toInt(-1), 0);

    // One still waiting when the game ends is not lost.
    {
        PushBackend ending(profile.path());
        ending.setApplicationIdAndClientKey(applicationId, clientKey);
        ending.currentInstallation().setBadge(5);
        // The block ends without another turn of the event loop, so the 5 must be on disk by the
        // time the destructor is done, replacing the 0 stored above.
        ending.saveEventually();
    }
    EXPECT_EQ(storedRecord(profile).value("badge").toInt(-1), 5);
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(clientKey)) << qPrintable(line);
        EXPECT_FALSE(line.contains(applicationId)) << qPrintable(line);
    }
}

TEST(PushBackend, ADamagedRecordIsSetAsideAndReplaced)
{
    // In order: JSON cut short, an array instead of an object, an id that is a number, and a
    // usable id beside a device token that cannot be read.
    const QByteArray damaged[] = {"{\"installationId\":", "[]", "{\"installationId\":7}",
                                  "{\"installationId\":\"x\",\"deviceToken\":\"zz\"}"};
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.constData());
        LogCapture log;
        TempProfile profile;
        QFile file(profile.file(PushBackend::fileNameInProfile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        PushBackend backend(profile.path());
        backend.setApplicationIdAndClientKey(applicationId, clientKey);
        EXPECT_FALSE(backend.currentInstallation().installationId().isEmpty());
        backend.saveInBackground();
        // Attaching the spy after the call loses nothing, because the signal comes from a later
        // turn of the event loop.
        QSignalSpy saved(&backend, &PushBackend::installationSaved);
        EXPECT_TRUE(saved.wait());
        EXPECT_EQ(storedRecord(profile).value("installationId").toString(),
                  backend.currentInstallation().installationId());
        EXPECT_TRUE(LogCapture::contains(PushBackend::fileNameInProfile()));
        // The old file is renamed with a suffix, and its bytes must be unchanged, while the new
        // record takes the usual name.
        const QStringList aside = QDir(profile.path()).entryList({PushBackend::fileNameInProfile() + ".damaged-*"});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(profile.file(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
    }
}

TEST(PushBackend, APayloadsBadgeNumberBecomesTheBadge)
{
    const struct
    {
        const char *name;
        QVariantMap payload;
        // The badge starts at 1, so an expected 1 means that the payload's value was ignored. 1LL
        // << 40 does not fit in 32 bits and would become 0 if it were cut down to an int.
        int badge;
    } cases[] = {
        {"a count", {{"aps", QVariantMap{{"badge", 3LL}}}}, 3},
        {"no badge", {{"aps", QVariantMap{{"alert", "Hi"}}}}, 1},
        {"text", {{"aps", QVariantMap{{"badge", "3"}}}}, 1},
        {"negative", {{"aps", QVariantMap{{"badge", -2LL}}}}, 1},
        {"too large", {{"aps", QVariantMap{{"badge", 1LL << 40}}}}, 1},
        {"aps not a dictionary", {{"aps", 5LL}}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        PushBackend backend(profile.path());
        NotificationSystem system(profile.path(), backend);
        backend.currentInstallation().setBadge(1);
        system.noteArrival(c.payload);
        EXPECT_EQ(backend.currentInstallation().badge(), c.badge);
        // No id has been set, so a save that was asked for is still pending here; an ignored value
        // must not ask for one.
        EXPECT_EQ(backend.isSavePending(), c.badge != 1);
    }
}

} // namespace
