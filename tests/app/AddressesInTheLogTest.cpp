#include "Bundle.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalHttpServer.h"
#include "LocalStoreLookups.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Behaviour = LocalHttpServer::Behaviour;

// The maker's server is named with a user and password in the profile's
// services.ini; whichever way its fetches fail, the log names the server
// without them.
TEST(AddressesInTheLog, AServerPasswordNeverReachesTheLog)
{
    const struct
    {
        const char *name;
        std::optional<LocalHttpServer::Reply> reply; // none: nothing listens on the port
        const char *logged;
    } servers[] = {
        {"nothing listens", std::nullopt, "could not be read: Connection refused"},
        {"not found", LocalHttpServer::Reply{404, "gone"}, "the server answered 404"},
        {"hangs up", LocalHttpServer::Reply{0, {}, Behaviour::CloseConnection}, "could not be read"},
        {"endless answer", LocalHttpServer::Reply{200, {}, Behaviour::EndlessBody}, "is larger than"},
    };
    for (const auto &server : servers) {
        SCOPED_TRACE(server.name);
        LocalHttpServer maker;
        if (server.reply)
            maker.setReply(*server.reply);
        else
            maker.close();
        TempProfile profile;
        {
            QFile services(profile.file(ServiceSettings::fileName()));
            ASSERT_TRUE(services.open(QIODevice::WriteOnly));
            services.write(QStringLiteral("[CrossPromotion]\nserver=http://maker:s3cret-word@%1/promo\n")
                               .arg(maker.hostAndPort())
                               .toUtf8());
        }
        LogCapture log;
        {
            Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
            keepStoreLookupsLocal(game);
            game.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return game.crossPromotion().isScanFinished(); }, 30000));
        }
        const QString address = QStringLiteral("http://%1/promo").arg(maker.hostAndPort());
        EXPECT_FALSE(LogCapture::lines().filter(address).isEmpty()) << qPrintable(LogCapture::lines().join('\n'));
        EXPECT_TRUE(LogCapture::contains(QLatin1String(server.logged)));
        EXPECT_TRUE(LogCapture::lines().filter(QStringLiteral("s3cret")).isEmpty())
            << qPrintable(LogCapture::lines().filter(QStringLiteral("s3cret")).join('\n'));
        EXPECT_TRUE(LogCapture::lines().filter(QStringLiteral("maker@")).isEmpty());
    }
}

} // namespace
