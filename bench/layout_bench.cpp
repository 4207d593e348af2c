// Laying out a story: the text set in the story font with a field placed
// over every blank, against the same text laid out with no blanks. A blank
// must cost about what its words cost, whatever the story's length.
#include "Figures.h"

#include "BlankField.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "GameFonts.h"
#include "LeaderboardClient.h"
#include "RewardedVideoNetwork.h"
#include "ScreenWindow.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "ShareContent.h"
#include "StoryPack.h"
#include "ViewController.h"
#include "Zolvane.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace {

// Stories 0 and 1 are a typical shipped story with and without its blanks;
// 2 and 3 a story of 3,000 words with 150 blanks, with and without them.
enum Story { Typical, TypicalPlain, Long, LongPlain };

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char('`'));
}

// The shipped stories run together until they make `words` words, with every
// twentieth word from the tenth a blank.
QString longStory(int words)
{
    QStringList text;
    for (int pack = 1; text.size() < words; pack = pack % StoryPack::packCount + 1) {
        const StoryPack shipped = *StoryPack::load(pack, Bundle::shipped());
        for (int story = 0; story < shipped.count() && text.size() < words; ++story)
            text += withoutBlanks(shipped.record(story).story()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    text = text.mid(0, words);
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z]+$"));
    for (qsizetype target = 10; target < text.size(); target += 20) {
        qsizetype word = target;
        while (word < text.size() && !plainWord.match(text[word]).hasMatch())
            ++word;
        if (word < text.size())
            text[word] = QLatin1Char('`') + text[word] + QLatin1Char('`');
    }
    return text.join(QLatin1Char(' '));
}

QStringList answersOf(const QString &story)
{
    static const QRegularExpression blank(QStringLiteral("`([^`]+)`"));
    QStringList answers;
    for (const QRegularExpressionMatch &match : blank.globalMatch(story))
        answers.append(match.captured(1));
    return answers;
}

// Pack 1 of a bench folder: the four stories above.
QString writePack(const QString &folder)
{
    const QString typical = StoryPack::load(1, Bundle::shipped())->record(0).story();
    const QString longText = longStory(3000);
    const QString path = folder + QLatin1Char('/') + StoryPack::resourceName(1) + QLatin1String(".plist");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("array"));
    for (const QString &story : {typical, withoutBlanks(typical), longText, withoutBlanks(longText)}) {
        xml.writeStartElement(QStringLiteral("dict"));
        xml.writeTextElement(QStringLiteral("key"), QStringLiteral("Story"));
        xml.writeTextElement(QStringLiteral("string"), story);
        const QStringList answers = answersOf(story);
        for (qsizetype blank = 0; blank < answers.size(); ++blank) {
            xml.writeTextElement(QStringLiteral("key"), QStringLiteral("word%1").arg(blank + 1));
            xml.writeTextElement(QStringLiteral("string"), answers[blank]);
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return path;
}

// The story screen in its window, as the pack list opens it on a story.
class StoryScreen
{
public:
    StoryScreen(const QString &packsFolder, Story story)
    {
        bundle.prependFolder(packsFolder, StoryPack::resourceFileNames());
        rating.configuration().lookupHost = QStringLiteral("127.0.0.1:1");
        store.setInteger(SettingsKeys::currentPack, 1);
        store.setInteger(SettingsKeys::currentStoryCount, story);
        store.synchronize();
        auto screen = std::make_unique<ViewController>(store, bundle, leaderboard, rating, videos, shareContent, device);
        viewController = screen.get();
        window.setRootViewController(std::move(screen));
        window.show();
        QCoreApplication::processEvents();
    }

    // Lays the story out as a tap on its pack or on Next does, and draws it.
    int layOut()
    {
        viewController->createTextView();
        window.repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(viewController->findChildren<BlankField *>().size());
    }

private:
    QTemporaryDir profile;
    SettingsStore store{profile.filePath(QStringLiteral("settings.sqlite"))};
    Bundle bundle = Bundle::shipped();
    ShareContent shareContent{QUrl(QStringLiteral("https://example.com/quorrin")), bundle};
    DeviceProfile device = DeviceProfile::phone();
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    Zolvane rating{store, bundle,
                   ZolvaneConfiguration::forApplication(QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"),
                                                        QStringLiteral("1.0"))};
    RewardedVideoNetwork videos;
    ScreenWindow window{device};
    ViewController *viewController = nullptr;
};

void layOutAgainstPlainText(benchmark::State &state, Story withBlanks, Story plain)
{
    QTemporaryDir packs;
    if (writePack(packs.path()).isEmpty()) {
        state.SkipWithError("cannot write the bench pack");
        return;
    }
    StoryScreen blanksScreen(packs.path(), withBlanks);
    StoryScreen plainScreen(packs.path(), plain);
    int fields = 0;
    SideBySide timing(state);
    for (auto _ : state) {
        timing.figure([&] { fields = blanksScreen.layOut(); });
        timing.anchor([&] { plainScreen.layOut(); });
    }
    state.counters["blanks"] = fields;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GameFonts::install();
    addFigure("layout_typical", {"a typical story laid out", "its text without blanks", 3.0},
              [](benchmark::State &state) { layOutAgainstPlainText(state, Typical, TypicalPlain); })
        ->MinTime(2.0);
    addFigure("layout_long", {"a 3,000-word story with 150 blanks laid out", "its text without blanks", 3.0, {},
                              0.016},
              [](benchmark::State &state) { layOutAgainstPlainText(state, Long, LongPlain); })
        ->MinTime(4.0);
    return runFigures(argc, argv);
}
