#include "AnswerRecorder.h"
#include "AppIdentity.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "Hints.h"
#include "LocalHttpServer.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "ServiceSettings.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TempProfile.h"
#include "ZolvaneKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tour, as a player with no display at all would start it; the test's
// event loop runs meanwhile, so a local server here can answer it.
QuorrinRun runTour(const QStringList &arguments)
{
    return runQuorrin(arguments, withoutADisplay(), 240000);
}

// What the tour plays of the shipped pack 1 before the game brings up its
// alerts at the fifth Next press: five stories, every blank answered.
const QList<int> blanksPerStory = {6, 6, 5, 6, 6};
constexpr int blanksAnswered = 6 + 6 + 5 + 6 + 6;
// Story 0's blank 5, "peacock", is filled in with the whole-word hint. Every
// answer of stories 0 to 2 is longer than the coins buy letter by letter;
// story 3's blank 3, "ear", is the first that can be: its 3 letters are
// bought once the story's other five blanks have paid.
constexpr int lettersBought = 3;
// The first run's 80 coins, 2 for each blank answered (the hinted ones too),
// 52 for the whole word and 20 for each letter: 80 + 58 - 52 - 60.
constexpr qint32 balanceLeft = 26;

struct TourCase
{
    const char *device;
    QSize windowSize;
    // A store on this machine answers the rating prompt's lookups; without
    // one (the shipped settings) the tour looks nothing up.
    bool localStore;
    QStringList pictures;
};

void PrintTo(const TourCase &c, std::ostream *os)
{
    *os << c.device;
}

class Tour : public ::testing::TestWithParam<TourCase>
{
};

TEST_P(Tour, PlaysThroughAndLeavesTheProfileAsTheGameWould)
{
    const TourCase &c = GetParam();
    const StoryPack pack = StoryPack::load(1, Bundle::shipped()).value();
    ASSERT_EQ(pack.record(0).answer(5), QStringLiteral("peacock"));
    ASSERT_EQ(pack.record(3).answer(3), QStringLiteral("ear"));
    ASSERT_EQ(balanceLeft,
              80 + blanksAnswered * AnswerRecorder::coinsPerAnswer - Hints::wholeWordPrice - lettersBought * Hints::letterPrice);

    TempProfile profile;
    QTemporaryDir out;
    LocalHttpServer store;
    if (c.localStore) {
        store.setReply({200, R"({"resultCount":1,"results":[{"bundleId":"com.quorrin.Quorrin","trackId":987654321}]})"});
        QFile services(profile.file(ServiceSettings::fileName()));
        ASSERT_TRUE(services.open(QIODevice::WriteOnly));
        services.write(QStringLiteral("[Store]\nlookupHost=%1\n").arg(store.hostAndPort()).toUtf8());
    }

    const QuorrinRun tour = runTour({QStringLiteral("tour"), QStringLiteral("--out"), out.path(),
                                     QStringLiteral("--profile"), profile.path(), QStringLiteral("--device"),
                                     QString::fromLatin1(c.device)});
    ASSERT_EQ(tour.exitCode, 0) << tour.err.toStdString();

    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), c.pictures);
    for (const QString &name : c.pictures) {
        const QImage picture(QDir(out.path()).filePath(name));
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(std::pair(picture.width(), picture.height()), std::pair(c.windowSize.width(), c.windowSize.height()))
            << name.toStdString();
    }

    SettingsStore left(profile.file(SettingsStore::fileNameInProfile()));
    EXPECT_EQ(left.integerForKey(SettingsKeys::userScore), blanksAnswered);
    EXPECT_EQ(left.integerForKey(SettingsKeys::userMoney), balanceLeft);
    EXPECT_EQ(left.integerForKey(SettingsKeys::userAchievement), blanksPerStory.size());
    EXPECT_EQ(left.integerForKey(SettingsKeys::currentPack), 1);
    EXPECT_EQ(left.integerForKey(SettingsKeys::currentStoryCount), blanksPerStory.size()) << "the sixth story is next";
    for (int story = 0; story <= blanksPerStory.size(); ++story) {
        const bool played = story < blanksPerStory.size();
        for (int blank = 1; blank <= (played ? blanksPerStory.at(story) : 6); ++blank)
            EXPECT_EQ(left.boolForKey(SettingsKeys::progressKey(1, story, blank)), played) << story << " " << blank;
    }
    for (int letter = 0; letter < lettersBought; ++letter)
        EXPECT_TRUE(left.stringForKey(SettingsKeys::revealedLetter(1, 3, QStringLiteral("word3"), letter)));
    EXPECT_FALSE(left.stringForKey(SettingsKeys::revealedLetter(1, 0, QStringLiteral("word5"), 0)))
        << "the whole word buys no letters";
    EXPECT_EQ(left.integerForKey(ZolvaneKeys::eventCount), 5);
    EXPECT_EQ(left.stringForKey(ZolvaneKeys::declinedVersion),
              c.localStore ? std::optional(AppIdentity::version) : std::nullopt)
        << "the rating alert is dismissed with its cancel button";
}

QStringList picturesUpTo(const QStringList &alerts)
{
    QStringList names = {"sign-in", "title", "packs", "story", "answered-by-typing", "help", "whole-word-hint",
                         "story-complete", "next-story", "letter-hints", "answered-by-letters"};
    names << alerts << QStringLiteral("settings");
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(names.at(i));
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Tour,
    ::testing::Values(TourCase{"phone", DeviceProfile::phone().screenSize(), false,
                               picturesUpTo({QStringLiteral("share-to-get-coins")})},
                      TourCase{"pad", DeviceProfile::pad().screenSize(), true,
                               picturesUpTo({QStringLiteral("share-to-get-coins"), QStringLiteral("rate-quorrin")})}),
    [](const ::testing::TestParamInfo<TourCase> &info) { return std::string(info.param.device); });

struct RefusalCase
{
    const char *what;
    int exitCode;
    const char *said;
};

TEST(TourRefuses, WhatItCannotDo)
{
    TempProfile played;
    SettingsStore(played.file(SettingsStore::fileNameInProfile())).setBool(SettingsKeys::hasRunAppOnce, true);
    TempProfile folder;
    QFile blocker(folder.file(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString underAFile = folder.file(QStringLiteral("file/pictures"));

    const std::pair<QStringList, RefusalCase> cases[] = {
        {{"tour"}, {"no folder for the pictures", 2, "--out DIR"}},
        {{"tour", "--out", underAFile}, {"a folder that cannot be written", 1, "cannot write pictures into"}},
        {{"tour", "--out", folder.file("pictures"), "--profile", played.path()},
         {"a profile already played", 1, "has been played"}},
    };
    for (const auto &[arguments, c] : cases) {
        SCOPED_TRACE(c.what);
        const QuorrinRun outcome = runTour(arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_TRUE(outcome.err.contains(QLatin1String(c.said))) << outcome.err.toStdString();
        if (c.exitCode == 1) {
            const QStringList lines = outcome.err.trimmed().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.filter(QStringLiteral("quorrin tour:")), QStringList{lines.constLast()}) << "one line, last";
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file("pictures"))) << "nothing written for a refused profile";
}

} // namespace
