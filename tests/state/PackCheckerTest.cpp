/*
 * Writes small story packs into temporary folders, runs PackChecker over them and compares its
 * report with the expected text. Stories are built as XML by story(), wrapped into a pack by
 * packOf() and put on disk by PackFolder, whose check() returns the report. Faults that keep a
 * story or pack from playing as written are expected as problems, in a pack's list or the
 * folder's; words a player might reasonably type instead are expected as warnings, which must
 * leave the problem count at zero.
 */
#include "PackChecker.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder holding one pack file with the given body.
class PackFolder
{
public:
    // The file closes when it goes out of scope at the end of the constructor, so its bytes are
    // written out before check() reads the folder.
    explicit PackFolder(const QByteArray &body, const QString &name = QStringLiteral("storiesData1.plist"))
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(body);
    }
    // The report is returned by value because the tests call this on a temporary PackFolder: the
    // directory is removed at the end of that statement, while the report is still read
    // afterwards.
    PackChecker::Report check() const { return PackChecker(SpellingPairs::shipped()).checkFolder(dir.path()); }

private:
    QTemporaryDir dir;
};

// With no records this gives a well-formed pack with an empty list, which is how the "holds no
// stories" case is made.
QByteArray packOf(const QByteArray &records)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>" + records + "</array></plist>";
}

// Answers are numbered from 1, so {"cat", "mat"} becomes the entries word1 and word2. Their number
// is not matched to the blanks in the text, which lets a case make the two disagree. Nothing is
// escaped either: text and answers go into the XML as they are, and the control character case
// relies on this to have &#10; and &#13; read as a line feed and a carriage return.
QByteArray story(const QByteArray &text, const QList<QByteArray> &answers)
{
    QByteArray record = "<dict><key>Story</key><string>" + text + "</string>";
    for (qsizetype i = 0; i < answers.size(); ++i)
        record += "<key>word" + QByteArray::number(i + 1) + "</key><string>" + answers.at(i) + "</string>";
    return record + "</dict>";
}

// Two blanks with two matching answers, so a pack holding this story twice has 4 blanks. Repeating
// a whole story is not a problem: words are compared within one story.
const QByteArray soundStory = story("The `cat` sat on the `mat`.", {"cat", "mat"});

TEST(PackChecker, ASoundPackHasNoProblems)
{
    const PackChecker::Report report = PackFolder(packOf(soundStory + soundStory)).check();
    ASSERT_EQ(report.packs.size(), 1);
    EXPECT_EQ(report.packs.first().stories, 2);
    EXPECT_EQ(report.packs.first().blanks, 4);
    EXPECT_EQ(report.problemCount(), 0);
}

struct BrokenStory
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores.
    const char *name;
    QByteArray record;
    // The whole message expected, in UTF-8, since some quote characters outside ASCII.
    const char *message;
};

class PackCheckerStories : public ::testing::TestWithParam<BrokenStory>
{
};

TEST_P(PackCheckerStories, NamesTheStoryAndWhatIsWrong)
{
    // The sound story goes in front, so the broken one has index 1. Looking at the first problem
    // then checks two things: that the index points at the right story, and that the sound one
    // raised nothing before it.
    const PackChecker::Report report = PackFolder(packOf(soundStory + GetParam().record)).check();
    ASSERT_EQ(report.packs.size(), 1);
    const QList<PackProblem> &problems = report.packs.first().problems;
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_EQ(problems.first().story, 1);
    EXPECT_EQ(problems.first().message, QString::fromUtf8(GetParam().message));
}

// The size cases go just past a limit: 101 blanks where 100 are allowed, or 101 answers, which
// with the story text make 102 entries against 101. Several break more than one rule, and the
// first message settles which is told first. The text of 20001 letters also has no place to break
// a line, yet its length is named; the 101 blanks have no answers, yet the size is named and not
// the mismatch. No-break spaces give no place to break: 24 times 5 characters and 4 more make a
// run of 124.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PackCheckerStories,
    ::testing::Values(
        BrokenStory{"more_blanks_than_answers", story("A `b` and a `c`.", {"b"}),
                    "has 2 blanks in its text but 1 answers"},
        BrokenStory{"more_answers_than_blanks", story("A `b`.", {"b", "c"}), "has 1 blanks in its text but 2 answers"},
        BrokenStory{"empty_answer", story("A `b`.", {""}), "the answer to blank 1 is empty"},
        BrokenStory{"two_words", story("A `ice cream`.", {"ice cream"}),
                    "the answer to blank 1, \"ice cream\", is not one plain ASCII word"},
        // What the author typed is quoted with its control characters shown,
        // so that it cannot add lines to the report nor steer the terminal.
        BrokenStory{"control_characters", story("A `b`.", {"b&#10;story 2: fine&#13;"}),
                    "the answer to blank 1, \"b\\nstory 2: fine\\r\", is not one plain ASCII word"},
        BrokenStory{"not_ascii", story("A `caf\xc3\xa9`.", {"caf\xc3\xa9"}),
                    "the answer to blank 1, \"caf\u00e9\", is not one plain ASCII word"},
        BrokenStory{"answer_differs_from_marked_text", story("A `Fox`.", {"fox"}),
                    "blank 1 is marked \"Fox\" but its answer is \"fox\""},
        BrokenStory{"blank_broken_by_a_line_break", story("A `bro\nken` blank and a `fine` one.", {"fine"}),
                    "a backtick has no partner on its line, near \"A `bro\u21b5ken` blank and a `fine` one.\" (a blank broken by a line break?)"},
        BrokenStory{"no_text", "<dict><key>word1</key><string>b</string></dict>", "has no \"Story\" text"},
        BrokenStory{"not_a_dictionary_of_strings", "<dict><key>Story</key><string>A `b`.</string><key>word1</key><integer>3</integer></dict>",
                    "is not a dictionary of strings; the game shows it empty"},
        BrokenStory{"a_stray_entry", "<dict><key>Story</key><string>A `b`.</string><key>word1</key><string>b</string>"
                                     "<key>hint</key><string>x</string></dict>",
                    "has 1 blanks in its text but 2 answers"},
        BrokenStory{"text_too_long", story(QByteArray(20'001, 'x'), {}),
                    "is too large to play, and the game shows it empty: its text is 20001 characters long; a story "
                    "may have at most 20000"},
        BrokenStory{"too_many_blanks", story(QByteArray("`a` ").repeated(101), {}),
                    "is too large to play, and the game shows it empty: its text has 101 blanks; a story may have "
                    "at most 100"},
        BrokenStory{"too_many_answers", story("A `b`.", QList<QByteArray>(101, "b")),
                    "is too large to play, and the game shows it empty: it has 102 entries; a story may have at "
                    "most 101"},
        BrokenStory{"answer_too_long", story("A `b`.", {QByteArray(101, 'b')}),
                    "is too large to play, and the game shows it empty: its entry \"word1\" is 101 characters "
                    "long; a word may have at most 100"},
        BrokenStory{"line_that_cannot_break", story(QByteArray(101, 'x'), {}),
                    "is too large to play, and the game shows it empty: its text has 101 characters with no place "
                    "to break the line; a word may have at most 100"},
        BrokenStory{"words_joined_by_no_break_spaces", story(QByteArray("abcd\xc2\xa0").repeated(24) + "abcd", {}),
                    "is too large to play, and the game shows it empty: its text has 124 characters with no place "
                    "to break the line; a word may have at most 100"}),
    [](const auto &info) { return std::string(info.param.name); });

// The game turns down any word but the answer, so the check warns where a
// player would type another with as much reason. Warnings are not problems.
TEST(PackChecker, WarnsOfWordsAPlayerWouldTypeInstead)
{
    // In the two spelling places the pair is given in its basic form, American first, whatever
    // ending the answer has: "realizing" is reported with "realize, realise".
    const QString spelledApart = QStringLiteral(
        "the answer to blank 1, \"%1\", is spelled differently in American and British English (%2); a player may "
        "type either");
    const QString number = QStringLiteral("the answer to blank 1, \"%1\", is a number, which a player may type as %2");
    const QString formNearby =
        QStringLiteral("the answer to blank 1, \"%1\", also stands in the story as \"%2\"; a player may type that instead");
    // The cases with no warning matter as much as the others: each holds a word close to one that
    // is warned of, such as "hundreds" beside "hundred", and fails if a rule becomes too eager.
    const struct
    {
        QByteArray record;
        QString warning; // empty: none
    } cases[] = {
        {story("Her coat was a bright `color`.", {"color"}), spelledApart.arg("color", "color, colour")},
        {story("The `neighbours` waved.", {"neighbours"}), spelledApart.arg("neighbours", "neighbor, neighbour")},
        {story("At last he was `realizing` it.", {"realizing"}), spelledApart.arg("realizing", "realize, realise")},
        {story("A `cat` met another `Cat`.", {"cat", "Cat"}), QStringLiteral("blank 2 has the same answer as blank 1, \"Cat\"")},
        {story("One slipper was under the bed, the other `slippers` nowhere.", {"slippers"}), formNearby.arg("slippers", "slipper")},
        {story("She lost a `mitten`. Mittens are small.", {"mitten"}), formNearby.arg("mitten", "mittens")},
        {story("He brushed his `teeth`, every tooth.", {"teeth"}), formNearby.arg("teeth", "tooth")},
        {story("We picked `berries`; one berry was green.", {"berries"}), formNearby.arg("berries", "berry")},
        {story("The geese flew in a V of `seven`.", {"seven"}), number.arg("seven", "7")},
        {story("`Twenty` candles on the cake.", {"Twenty"}), number.arg("Twenty", "20")},
        {story("A `hundred` eggs lay in the sand.", {"hundred"}), number.arg("hundred", "100")},
        // A number left in the text, and words that only hold a number's letters.
        {story("She counted seven `stars` and `often` saw someone's `tone` change.", {"stars", "often", "tone"}), {}},
        {story("The `first` of `hundreds` of geese.", {"first", "hundreds"}), {}},
        // The very word, unblanked, is the clue that fixes the answer.
        {story("The `moon` rose. The moon was full.", {"moon"}), {}},
        // Forms spelled alike everywhere, and words that only end like plurals.
        {story("The `tired` dog slept by the tire.", {"tired"}), {}},
        {story("A `glass` of news is `yours`, not your own.", {"glass", "yours"}), {}},
        {story("Up on his `toes` to the top.", {"toes"}), {}},
    };
    for (const auto &c : cases) {
        const PackChecker::Report report = PackFolder(packOf(c.record)).check();
        ASSERT_EQ(report.packs.size(), 1);
        EXPECT_EQ(report.problemCount(), 0) << c.record.toStdString();
        QStringList warnings;
        for (const PackProblem &warning : report.packs.first().warnings)
            warnings.append(warning.message);
        // The whole list is compared, so a second warning fails a case just as a missing one does.
        // For "cat" and "Cat" this means that the repeated answer is told once, for blank 2, and
        // not again as a form found nearby.
        EXPECT_EQ(warnings, c.warning.isEmpty() ? QStringList() : QStringList{c.warning}) << c.record.toStdString();
    }
}

// Some editors save a text with a byte-order mark at its start.
TEST(PackChecker, ReadsAPackThatStartsWithAByteOrderMark)
{
    // The mark's three bytes stand even before the XML declaration, and the story after them must
    // still be read.
    const PackChecker::Report report = PackFolder("\xEF\xBB\xBF" + packOf(soundStory)).check();
    ASSERT_EQ(report.packs.size(), 1);
    EXPECT_EQ(report.packs.first().stories, 1);
    EXPECT_EQ(report.problemCount(), 0);
}

TEST(PackChecker, UnreadableFilesAndStrayNames)
{
    const struct
    {
        QByteArray body;
        QString name;
        QString message;
    } cases[] = {
        {"not a property list", QStringLiteral("storiesData1.plist"), QStringLiteral("the game leaves this pack out: it is not a property list")},
        {"<plist version=\"1.0\"><dict/></plist>", QStringLiteral("storiesData1.plist"),
         QStringLiteral("the game leaves this pack out: its root is not a list of stories")},
        {packOf(""), QStringLiteral("storiesData1.plist"), QStringLiteral("holds no stories")},
        {packOf(soundStory), QStringLiteral("storiesData6.plist"), QStringLiteral("the game only loads storiesData1.plist to storiesData5.plist")},
    };
    for (const auto &c : cases) {
        const PackChecker::Report report = PackFolder(c.body, c.name).check();
        // A fault may be reported for the folder or for a pack. Both lists are gathered, the
        // folder's first, so the table need not say which one holds the message.
        QStringList messages;
        for (const PackProblem &problem : report.folderProblems)
            messages.append(problem.message);
        for (const PackChecker::PackSummary &pack : report.packs) {
            for (const PackProblem &problem : pack.problems)
                messages.append(problem.message);
        }
        ASSERT_FALSE(messages.isEmpty()) << c.name.toStdString();
        // Only the beginning is compared, which leaves a message free to go on with further
        // detail.
        EXPECT_TRUE(messages.first().startsWith(c.message)) << messages.first().toStdString();
    }
}

} // namespace
