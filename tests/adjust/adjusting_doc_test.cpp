/*
 * Runs the examples of the page on adjusting and checks its claims against the program. The
 * fixture reads the page afresh for each test, and the tests pick out fenced blocks or table rows
 * with regular expressions. Each test also demands a minimum number of finds, since a pattern that
 * matched nothing would otherwise let it pass.
 */
#include "platform/values/files.h"
#include "player/player.h"
#include "support/installation.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

/// The page on adjusting, whose examples must work as they stand.
struct AdjustingPage : testing::Test {
    /// The contents of its fenced blocks of one kind.
    QStringList blocks(const QString& kind) const
    {
        // The dot has to match line breaks for a block to span lines, and the lazy group ends at
        // the first closing fence instead of the page's last.
        const QRegularExpression fenced("```" + kind + "\n(.*?)```",
                                        QRegularExpression::DotMatchesEverythingOption);
        QStringList found;
        for (const auto& match : fenced.globalMatch(page))
            found += match.captured(1);
        return found;
    }

    QString page = QString::fromUtf8(readFile(QString(QT_TESTCASE_SOURCEDIR) + "/../docs/adjusting.md"));
};

TEST_F(AdjustingPage, ScenariosPlay)
{
    const QStringList scenarios = blocks("scenario");
    ASSERT_GE(scenarios.size(), 4);
    for (int at = 0; at < scenarios.size(); ++at) {
        const QTemporaryDir folder;
        const auto failure =
            play(scenarios[at], QString("adjusting.md, example %1").arg(at + 1), folder.path());
        EXPECT_FALSE(failure) << failure.value_or("").toStdString();
    }
}

TEST_F(AdjustingPage, RoutinesGiveWhatItSays)
{
    Installation here;
    static const QRegularExpression call(R"(^(.+?)\s*// (.*)$)");
    int calls = 0;
    for (const QString& line : blocks("routines").join("").split(u'\n', Qt::SkipEmptyParts)) {
        const auto match = call.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        QString expected = match.captured(2);
        // A text result is written in quotes on the page but compared without them: `"abc"`
        // becomes `abc`. Other results are compared as written.
        if (expected.startsWith(u'"'))
            expected = expected.mid(1).chopped(1);
        EXPECT_EQ(here.ws.newScript()->run(match.captured(1), "adjusting.js").text().toStdString(),
                  expected.toStdString());
        ++calls;
    }
    EXPECT_GE(calls, 5);
}

TEST_F(AdjustingPage, ListsOnlyRoutinesThatExist)
{
    const Catalogue catalogue = wholeCatalogue();
    static const QRegularExpression row(R"(^\| (.*) \| .* \|$)", QRegularExpression::MultilineOption);
    static const QRegularExpression name(R"(`([A-Za-z_0-9]+)\()");
    int listed = 0;
    for (const auto& each : row.globalMatch(page)) {
        if (each.captured(0).contains("export programs only"))
            continue;
        // One cell may name several routines; each name followed by an opening parenthesis is
        // looked up and counted.
        for (const auto& routine : name.globalMatch(each.captured(1))) {
            EXPECT_TRUE(catalogue.routines().contains(routine.captured(1)))
                << routine.captured(1).toStdString();
            ++listed;
        }
    }
    EXPECT_GE(listed, 40);
}

} // namespace
} // namespace tarvo::test
