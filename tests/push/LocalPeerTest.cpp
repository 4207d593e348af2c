/*
 * Connects a client to a local server inside one process and checks that LocalPeer::of gives this
 * user and process at either end, and nothing for a socket without a connection.
 */
#include "LocalPeer.h"

#include "TempProfile.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Both ends of one connection within this process: each sees this process
// and its user at the other end.
TEST(LocalPeer, IsTheProcessAtTheOtherEnd)
{
    // Declared before the server, so the folder holding its socket outlives it.
    const TempProfile folder;
    QLocalServer server;
    ASSERT_TRUE(server.listen(QDir(folder.path()).filePath(QStringLiteral("peer"))));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    ASSERT_TRUE(client.waitForConnected(1000));
    ASSERT_TRUE(server.waitForNewConnection(1000));
    QLocalSocket *accepted = server.nextPendingConnection();
    ASSERT_TRUE(accepted);

    for (const QLocalSocket *end : std::initializer_list<const QLocalSocket *>{&client, accepted}) {
        const std::optional<LocalPeer> peer = LocalPeer::of(*end);
        ASSERT_TRUE(peer);
        EXPECT_EQ(peer->userId(), ::getuid());
        EXPECT_EQ(peer->processId(), ::getpid());
    }
    // After abort the client has no other end left to ask about.
    client.abort();
    EXPECT_FALSE(LocalPeer::of(client));
    EXPECT_FALSE(LocalPeer::of(QLocalSocket()));
}

} // namespace
