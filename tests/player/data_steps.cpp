/*
 * Prepares and checks what lies behind the screens: settings, database rows, files and the
 * requests made to the desktop. Rows are written and read through databases opened from the Stage,
 * past the program's forms. FIELD=VALUE words go through assignment(), and steps that select rows
 * go through matchingRows(), where a ":" parts the conditions from the rest. dataSteps() ties the
 * functions to their names, along with the steps that start the program and switch stations.
 */
#include "admin/sample/sample.h"
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "player/steps.h"
#include "schema/tables.h"
#include "support/full_disk.h"
#include "support/installation.h"
#include "support/integrity.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFileInfo>

namespace tarvo::test {
namespace {

// The field is a reference, so this pair must not outlive the table description it points into.
struct Assignment {
    const Field& field;
    Value value;
};

Assignment assignment(const Table& table, const QString& word)
{
    const Field& field = fieldNamed(table, word.section(u'=', 0, 0));
    // Takes everything behind the first "=", further ones included: "NAME=a=b" gives the field
    // NAME and the value "a=b".
    const auto value = field.parse(word.section(u'=', 1));
    // A word without "=" yields an empty value, which may well parse, so the sign itself is tested
    // too.
    if (!value || !word.contains(u'='))
        mismatch("FIELD=VALUE with a value of the field's type", inQuotes(word));
    return {field, *value};
}

/// The rows that the words before ":" select; `rest` gets those behind it.
Rows matchingRows(Stage& stage, const Words& words, Words& rest)
{
    const auto colon = words.indexOf(":");
    // Position 0 would leave no table name, and -1 means that there is no colon at all.
    if (colon < 1)
        mismatch("TABLE [FIELD=VALUE...] :", inQuotes(words.join(u' ')));
    Query query{tableNamed(words[0])};
    // In "T A=1 : B=2" the colon is at 2, so one word, A=1, becomes a condition and B=2 goes to
    // the caller. With no condition the query stays unrestricted.
    for (const QString& word : words.mid(1, colon - 1)) {
        const auto [field, value] = assignment(query.table(), word);
        query.where(equals(field, value));
    }
    rest = words.mid(colon + 1);
    return stage.openDatabase()->select(query);
}

void today(Stage& stage, const Words& words)
{
    // Checked first, so that a mistyped date fails the step instead of setting an empty day.
    if (Date::fromIso(words[0]).isEmpty())
        mismatch("a date", inQuotes(words[0]));
    stage.setToday(Date::fromIso(words[0]));
}

template <char string>
void set(Stage& stage, const Words& words)
{
    // The stretch is as wide as the text but at least 1, so an empty text still addresses one
    // position.
    const Option place{
        .position = words[0].toInt(), .length = std::max(widthOf(words[1]), 1), .string = string};
    stage.saveSettings([&](Settings& settings) { settings.set(place, words[1]); });
}

/// The settings string of `word`: 1 to 9 or 0.
char stringOf(const QString& word)
{
    if (word.size() != 1 || !word[0].isDigit())
        mismatch("a settings string, 1 to 9 or 0", inQuotes(word));
    // The result is the digit's character and not its value, matching the template arguments '1'
    // and '2' of set().
    return char(word[0].unicode());
}

// Does what set() does, but with the string chosen by the first word, which moves position and
// text one place back.
void mark(Stage& stage, const Words& words)
{
    const Option place{
        .position = words[1].toInt(), .length = std::max(widthOf(words[2]), 1), .string = stringOf(words[0])};
    stage.saveSettings([&](Settings& settings) { settings.set(place, words[2]); });
}

/// The settings file holds TEXT from that position of that string on.
void marked(Stage& stage, const Words& words)
{
    // Read afresh from the file, so the check sees what was really saved.
    const Settings settings = Settings::read(stage.path("sysinit.ovl"));
    const char string = stringOf(words[0]);
    if (const QString held = settings.getNmark(string, words[1].toInt(), widthOf(words[2])); held != words[2])
        mismatch(inQuotes(words[2]),
                 inQuotes(held) + " in " + inQuotes(settings.value(Settings::stringName(string)).toString()));
}

void setting(Stage& stage, const Words& words)
{
    stage.saveSettings([&](Settings& settings) { settings.setValue(words[0], words[1]); });
}

/// The sample company, stored as the program's own loader stores it; boxes would fail the step.
void sample(Stage& stage, const Words&)
{
    if (stage.isRunning())
        mismatch("the sample before the program starts", "it running");
    // The files must be installed before the station opens its databases in that folder.
    stage.install();
    Station station(stage.path("."));
    station.ws.openDatabases();
    admin::makeSample(station.ws);
    // The station's boxes record their messages instead of waiting for a click, so a complaint of
    // the loader shows up here.
    if (!station.boxes.shown.isEmpty())
        mismatch("no message", inQuotes(station.boxes.shown.join(u' ')));
}

void store(Stage& stage, const Row& row)
{
    const auto db = stage.openDatabase();
    Transaction tx(*db);
    tx.insert(row);
    tx.commit();
}

void row(Stage& stage, const Words& words)
{
    const Table& table = tableNamed(words[0]);
    // Fields that the words do not name stay as the new row has them.
    Row added{table};
    for (const QString& word : words.mid(1)) {
        const auto [field, value] = assignment(table, word);
        added.setValue(field, value);
    }
    store(stage, added);
}

/// Many rows at once, for a run over more than a clerk keys: "#" in a value becomes the row's
/// number, counted from 1.
void rows(Stage& stage, const Words& words)
{
    const int count = words[0].toInt();
    const Table& table = tableNamed(words[1]);
    const auto db = stage.openDatabase();
    // One transaction spans the whole loop, which spares a commit for each row; this matters when
    // there are thousands.
    Transaction tx(*db);
    for (int number = 1; number <= count; ++number) {
        Row added{table};
        for (const QString& word : words.mid(2)) {
            // The number is put in before parsing, so it also works in numeric fields: "NO=10#"
            // gives 107 for row 7. A copy is changed, which leaves the "#" for the next row.
            const auto [field, value] =
                assignment(table, QString(word).replace(u'#', QString::number(number)));
            added.setValue(field, value);
        }
        tx.insert(added);
    }
    tx.commit();
}

/// As another screen would: every matching row gets the values behind ":".
void change(Stage& stage, const Words& words)
{
    Words changes;
    // The rows are selected before the transaction begins, so changing a field that is also a
    // condition does not affect which rows are met.
    Rows rows = matchingRows(stage, words, changes);
    const auto db = stage.openDatabase();
    Transaction tx(*db);
    for (Row& row : rows) {
        for (const QString& word : changes) {
            const auto [field, value] = assignment(tableNamed(words[0]), word);
            row.setValue(field, value);
        }
        tx.update(row);
    }
    tx.commit();
}

void user(Stage& stage, const Words& words)
{
    // The password goes in as its hash; the step's own word is not stored.
    store(
        stage,
        Row{ip::usermark}.set(ip::usermark.logno, words[0]).set(ip::usermark.logid, hashPassword(words[1])));
}

void file(Stage& stage, const Words& words)
{
    // With a name alone the remaining words are empty, and so is the file written.
    const QString path = stage.path(words[0]);
    makeFolder(QFileInfo(path).path());
    writeFile(path, words.mid(1).join(u' ').toUtf8());
}

/// A report layout, written with single quotes since a step cannot hold double ones.
void layout(Stage& stage, const Words& words)
{
    // Each single quote becomes a double one, so a text in the layout cannot contain an
    // apostrophe.
    writeFile(stage.path("rpt/" + words[0] + ".json"), words.mid(1).join(u' ').replace(u'\'', u'"').toUtf8());
}

void stored(Stage& stage, const Words& words)
{
    Words expectations;
    const Rows rows = matchingRows(stage, words, expectations);
    // With several rows it would be unclear which one the expectations speak of, so the conditions
    // must single one out.
    if (rows.size() != 1)
        mismatch("exactly one matching row", QString::number(rows.size()));
    for (const QString& word : expectations) {
        const auto [field, value] = assignment(tableNamed(words[0]), word);
        if (!isSame(field.type, value.toString(), rows[0].value(field).toString()))
            mismatch(word, field.name + '=' + inQuotes(rows[0].value(field).toString()));
    }
}

void count(Stage& stage, const Words& words)
{
    Words expected;
    const QString found = QString::number(matchingRows(stage, words, expected).size());
    // Compared as a list of one word, so exactly one number must follow the colon, written
    // plainly: "05" does not equal "5".
    if (expected != Words{found})
        mismatch(expected.join(u' ') + " rows", found);
}

void holds(Stage& stage, const Words& words)
{
    const QString content = QString::fromUtf8(readFile(stage.path(words[0])));
    // The texts may stand anywhere and in any order; the failure shows no more than the first 2000
    // characters.
    for (const QString& text : words.mid(1))
        if (!content.contains(text))
            mismatch(inQuotes(text), inQuotes(content.left(2000)));
}

void absent(Stage& stage, const Words& words)
{
    if (QFileInfo::exists(stage.path(words[0])))
        mismatch("no " + words[0], "it");
}

void launched(Stage& stage, const Words& words)
{
    // Looks at the latest request only. With no requests the index is -1, for which value()
    // returns an empty string instead of failing.
    const QString last = stage.desktop().requests.value(stage.desktop().requests.size() - 1);
    if (!last.contains(words[0]))
        mismatch("a request for " + inQuotes(words[0]), inQuotes(last));
}

void unlaunched(Stage& stage, const Words& words)
{
    // Goes through all requests, not just the latest as launched() does.
    for (const QString& request : stage.desktop().requests)
        if (request.contains(words[0]))
            mismatch("no request for " + inQuotes(words[0]), inQuotes(request));
}

void disk(Stage&, const Words& words)
{
    // Disk and files are switched together in both directions; mending one without the other would
    // leave later steps failing to write.
    if (words[0] == "full") {
        fillDisk();
        fillFiles();
    } else if (words[0] == "mended") {
        mendDisk();
        mendFiles();
    } else
        mismatch("full or mended", inQuotes(words[0]));
}

void sound(Stage& stage, const Words&)
{
    // The faults come back as a list, so a failure names all of them at once.
    if (const QStringList faults = integrityFaults(*stage.openDatabase()); !faults.isEmpty())
        mismatch("every database sound", inQuotes(faults.join("; ")));
}

void ended(Stage& stage, const Words&)
{
    if (stage.isRunning())
        mismatch("the program to have ended", "it running");
}

} // namespace

std::vector<Step> dataSteps()
{
    // The colon counts as a word: "count" needs a table, a colon and a number, which makes 3,
    // while "stored" asks for 2 and may go without expectations.
    return {
        {"today", 1, false, today},
        {"set", 2, false, set<'1'>},
        {"set2", 2, false, set<'2'>},
        {"setting", 2, false, setting},
        {"mark", 3, false, mark},
        {"sample", 0, false, sample},
        {"row", 1, false, row},
        {"rows", 2, false, rows},
        {"change", 3, false, change},
        {"user", 2, false, user},
        {"file", 1, false, file},
        {"layout", 2, false, layout},
        {"start", 0, false, [](Stage& stage, const Words&) { stage.start(); }},
        {"station", 1, false, [](Stage& stage, const Words& words) { stage.switchTo(words[0]); }},
        {"stored", 2, false, stored},
        {"count", 3, false, count},
        {"holds", 1, false, holds},
        {"marked", 3, false, marked},
        {"absent", 1, false, absent},
        {"launched", 1, false, launched},
        {"unlaunched", 1, false, unlaunched},
        {"ended", 0, false, ended},
        {"disk", 1, false, disk},
        {"sound", 0, false, sound},
    };
}

} // namespace tarvo::test
