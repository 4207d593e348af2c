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
    explicit PackFolder(const QByteArray &body, const QString &name = QStringLiteral("storiesData1.plist"))
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(body);
    }
    PackChecker::Report check() const { return PackChecker::checkFolder(dir.path()); }

private:
    QTemporaryDir dir;
};

QByteArray packOf(const QByteArray &records)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>" + records + "</array></plist>";
}

QByteArray story(const QByteArray &text, const QList<QByteArray> &answers)
{
    QByteArray record = "<dict><key>Story</key><string>" + text + "</string>";
    for (qsizetype i = 0; i < answers.size(); ++i)
        record += "<key>word" + QByteArray::number(i + 1) + "</key><string>" + answers.at(i) + "</string>";
    return record + "</dict>";
}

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
    const char *name;
    QByteArray record;
    const char *message;
};

class PackCheckerStories : public ::testing::TestWithParam<BrokenStory>
{
};

TEST_P(PackCheckerStories, NamesTheStoryAndWhatIsWrong)
{
    const PackChecker::Report report = PackFolder(packOf(soundStory + GetParam().record)).check();
    ASSERT_EQ(report.packs.size(), 1);
    const QList<PackProblem> &problems = report.packs.first().problems;
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_EQ(problems.first().story, 1);
    EXPECT_EQ(problems.first().message, QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PackCheckerStories,
    ::testing::Values(
        BrokenStory{"more_blanks_than_answers", story("A `b` and a `c`.", {"b"}),
                    "has 2 blanks in its text but 1 answers"},
        BrokenStory{"more_answers_than_blanks", story("A `b`.", {"b", "c"}), "has 1 blanks in its text but 2 answers"},
        BrokenStory{"empty_answer", story("A `b`.", {""}), "the answer to blank 1 is empty"},
        BrokenStory{"two_words", story("A `ice cream`.", {"ice cream"}),
                    "the answer to blank 1, \"ice cream\", is not one plain ASCII word"},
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
                    "has 1 blanks in its text but 2 answers"}),
    [](const auto &info) { return std::string(info.param.name); });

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
        QStringList messages;
        for (const PackProblem &problem : report.folderProblems)
            messages.append(problem.message);
        for (const PackChecker::PackSummary &pack : report.packs) {
            for (const PackProblem &problem : pack.problems)
                messages.append(problem.message);
        }
        ASSERT_FALSE(messages.isEmpty()) << c.name.toStdString();
        EXPECT_TRUE(messages.first().startsWith(c.message)) << messages.first().toStdString();
    }
}

} // namespace
