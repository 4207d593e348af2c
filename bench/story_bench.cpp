// The story screen's own work. Laying out a story: the text set in the
// story font with a field placed over every blank, against the same text
// laid out with no blanks; a blank must cost about what its words cost,
// whatever the story's length. And a keystroke in a blank, checked against
// the answer: a wrong letter against a line edit whose handler is empty, and a
// right answer, which commits durably, against one write and fsync.
#include "Figures.h"
#include "PlainFile.h"

#include "BlankField.h"
#include "Bundle.h"
#include "CoinBalance.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace {

// Stories 0 and 1 are a typical shipped story with and without its blanks;
// 2 and 3 a story of 3,000 words with 100 blanks (as many as a story may
// have), with and without them.
enum Story { Typical, TypicalPlain, Long, LongPlain };

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char('`'));
}

// The shipped stories run together until they make `words` words, with every
// thirtieth word from the tenth a blank.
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
    for (qsizetype target = 10; target < text.size(); target += 30) {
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
    StoryScreen(const QString &packsFolder, Story story) : story(story)
    {
        bundle.prependFolder(packsFolder, StoryPack::resourceFileNames());
        rating.configuration().lookupHost = QStringLiteral("127.0.0.1:1");
        store.setInteger(SettingsKeys::currentPack, 1);
        store.setInteger(SettingsKeys::currentStoryCount, story);
        store.synchronize();
        auto screen =
            std::make_unique<ViewController>(store, coins, bundle, leaderboard, rating, videos, shareContent, device);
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

    BlankField *blank(int tag) const
    {
        return viewController->findChild<BlankField *>(QStringLiteral("blank%1").arg(tag));
    }
    QString answer(int tag) const { return StoryPack::load(1, bundle)->record(story).answer(tag); }

private:
    Story story;
    QTemporaryDir profile;
    SettingsStore store{profile.filePath(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle = Bundle::shipped();
    ShareContent shareContent{QUrl(QStringLiteral("https://example.com/quorrin")), bundle};
    DeviceProfile device = DeviceProfile::phone();
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    Zolvane rating{store, coins, bundle,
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

// A key as the window hands it to the widget with the focus.
void press(QWidget *widget, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QCoreApplication::sendEvent(widget, &up);
}

QString packsFolderFor(benchmark::State &state, QTemporaryDir &packs)
{
    if (writePack(packs.path()).isEmpty())
        state.SkipWithError("cannot write the bench pack");
    return packs.path();
}

void wrongLetterAgainstEmptyHandler(benchmark::State &state)
{
    QTemporaryDir packs;
    StoryScreen screen(packsFolderFor(state, packs), Typical);
    screen.layOut();
    BlankField *field = screen.blank(1);
    field->setFocus(Qt::MouseFocusReason);
    // The same keystroke with nothing of the game's behind it: a line edit of
    // the same font and size whose edit handler is empty.
    QLineEdit plain(field->parentWidget());
    plain.setGeometry(field->geometry());
    plain.setFont(field->font());
    plain.show();
    QObject::connect(&plain, &QLineEdit::textEdited, &plain, [] {});
    SideBySide timing(state);
    for (auto _ : state) {
        timing.figure([&] { press(field, Qt::Key_Q, QStringLiteral("q")); });
        field->clear();
        timing.anchor([&] { press(&plain, Qt::Key_Q, QStringLiteral("q")); });
        plain.clear();
    }
    if (!field->isEnabled())
        state.SkipWithError("the wrong letter was taken for the answer");
}

// Each blank of the long story once: its answer typed but for the last
// letter, which is the keystroke timed. Between two answers the event loop
// comes round, untimed, as it does many times between a player's keys: what
// the game leaves to it (the leaderboard's record of the score, the repaint)
// is done there and not piled up for the next keystroke.
void rightAnswerAgainstFsync(benchmark::State &state)
{
    QTemporaryDir packs;
    StoryScreen screen(packsFolderFor(state, packs), Long);
    screen.layOut();
    PlainFile file(packs.filePath(QStringLiteral("plain.bin")));
    int tag = 0;
    SideBySide timing(state);
    for (auto _ : state) {
        QCoreApplication::processEvents();
        BlankField *field = screen.blank(++tag);
        const QString answer = screen.answer(tag);
        field->setFocus(Qt::MouseFocusReason);
        field->setText(answer.chopped(1));
        const QString last = answer.right(1);
        timing.figure([&] { press(field, Qt::Key(last.toUpper().at(0).unicode()), last); });
        if (field->isEnabled())
            state.SkipWithError("the right answer was not taken");
        timing.anchor([&] { benchmark::DoNotOptimize(file.writeDurably()); });
    }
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
    addFigure("layout_long", {"a 3,000-word story with 100 blanks laid out", "its text without blanks", 3.0, {},
                              0.016},
              [](benchmark::State &state) { layOutAgainstPlainText(state, Long, LongPlain); })
        ->MinTime(4.0);
    addFigure("keystroke_wrong", {"a wrong letter typed in a blank", "the same in a line edit with an empty handler", 2.0},
              wrongLetterAgainstEmptyHandler)
        ->MinTime(1.0);
    addFigure("keystroke_right", {"the last letter of a right answer", "one write and fsync of a small file", 1.5},
              rightAnswerAgainstFsync)
        ->Iterations(100);
    return runFigures(argc, argv);
}
