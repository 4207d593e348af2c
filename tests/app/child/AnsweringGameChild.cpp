#include "BlankField.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "LeaderboardClient.h"
#include "LocalStoreLookups.h"
#include "Profile.h"
#include "SettingsKeys.h"
#include "StoryPack.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Taps the button once it shows and can be tapped; false when it never does.
bool tap(Game &game, const QString &name)
{
    QPushButton *target = nullptr;
    const bool ready = QTest::qWaitFor([&] {
        target = game.window().findChild<QPushButton *>(name);
        return target && target->isVisible() && target->isEnabled();
    });
    if (ready)
        QTest::mouseClick(target, Qt::LeftButton);
    return ready;
}

BlankField *blank(Game &game, int tag)
{
    return game.window().topScreen()->findChild<BlankField *>(QStringLiteral("blank%1").arg(tag));
}

} // namespace

// The whole game on the profile PROFILE with the story pack in PACKS, played
// the way a player plays: it declines the sign-in when offered, opens pack 1
// at its current story, types the answer of every open blank in turn and
// moves on with Next. After each answer has been taken it prints the score
// the store holds, until it is killed. OFFLINE (0 or 1) takes the
// leaderboard service out of reach. After STALL answers (0: never) it stops
// right after printing, without the event loop coming round again, as if
// killed the moment the answer was taken.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 5) {
        std::fputs("usage: AnsweringGameChild PROFILE PACKS OFFLINE STALL\n", stderr);
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("quorrin.*.info=false"));
    const bool offline = QByteArray(argv[3]) == "1";
    const int stallAfter = QByteArray(argv[4]).toInt();
    Game game(Profile(QString::fromLocal8Bit(argv[1])), Bundle({QString::fromLocal8Bit(argv[2])}),
              DeviceProfile::phone(), [offline](const Profile &profile) {
                  auto service = std::make_unique<EmbeddedLeaderboardService>(profile.directory());
                  service->setReachable(!offline);
                  return std::make_unique<LeaderboardClient>(profile.directory(), std::move(service));
              });
    keepStoreLookupsLocal(game);
    game.start();
    // Offered only while the service can be reached and nobody is signed in.
    const bool offered = !offline && !game.leaderboardClient().localPlayer();
    if ((offered && !tap(game, QStringLiteral("signInNotNow"))) || !tap(game, QStringLiteral("playButton"))
        || !tap(game, QStringLiteral("pack1")))
        return 1;
    int answers = 0;
    for (;;) {
        if (!QTest::qWaitFor([&] { return blank(game, 1); }))
            return 1;
        const std::optional<StoryPack> pack = StoryPack::load(1, game.bundle());
        const StoryRecord record = pack->record(game.store().integerForKey(SettingsKeys::currentStoryCount));
        BlankField *field = nullptr;
        for (int tag = 1; (field = blank(game, tag)); ++tag) {
            if (!field->isEnabled())
                continue;
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, record.answer(tag));
            if (field->isEnabled())
                return 1;
            std::printf("%d\n", game.store().integerForKey(SettingsKeys::userScore));
            std::fflush(stdout);
            if (++answers == stallAfter)
                for (;;)
                    std::this_thread::sleep_for(std::chrono::hours(1));
        }
        const QPointer<BlankField> firstOfStory = blank(game, 1);
        if (!tap(game, QStringLiteral("nextButton"))
            || !QTest::qWaitFor([&] { return !firstOfStory && blank(game, 1); }))
            return 1;
    }
}
