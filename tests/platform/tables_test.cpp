/*
 * Checks the way of rows into the SQLite files and back: how values are stored, how queries order
 * and match text, and how an edited set of lines is merged with what others have stored since. The
 * merging tests work on rows in memory alone; the others use an installation of their own, partly
 * read or altered by Python's sqlite3 so that the program's own code is not its only witness. The
 * last tests cover opening: who may be alone with the books, and which files are refused.
 */
#include "platform/tables/buffer.h"
#include "schema/tables.h"
#include "support/installation.h"

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using namespace st;
using testing::ElementsAre;

struct Tables : testing::Test, Installation {
    // Keeps the order in which the query gives the rows, so the expectations below check sorting
    // as well as matching.
    QStringList codes(const Query& query)
    {
        QStringList found;
        for (const Row& row : ws.db().select(query))
            found += row[goods.goodno];
        return found;
    }
};

TEST_F(Tables, FilesAreOrdinarySqliteWithScaledNumbers)
{
    store(Row{pitem}
              .set(pitem.goodno, " A  ")
              .set(pitem.tradeqty, 12.5_dec)
              .set(pitem.shipdate, Date{2024, 3, 5}));
    constexpr auto reader =
        "import sys, sqlite3\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "print(db.execute('select goodno, tradeqty, shipdate, datadate, _id from pitem').fetchone(),\n"
        "      db.execute('pragma integrity_check').fetchone()[0], db.execute('pragma "
        "journal_mode').fetchone()[0])";
    // The row shows the stored forms: trailing blanks are cut but the leading one stays, 12.5 with
    // three places becomes the integer 12500, a date is ISO text and a date never set is empty
    // text.
    EXPECT_EQ(outputOf("/usr/bin/python3", {"-c", reader, filePath("data/st.dbc")}),
              "(' A', 12500, '2024-03-05', '', 1) ok delete\n");
}

TEST_F(Tables, CreatorTellsEveryStepOfAllTables)
{
    QStringList told;
    createDatabase(ck::definition, filePath("other.dbc"), [&](const QString& text) { told += text; });
    EXPECT_THAT(told, ElementsAre("Creating database...", "Creating table ACCOUNT...",
                                  "Creating view ACCOUNT_V...", "Finished."));
    // Fixed totals: a table added to one of these definitions, or a field shown in goods_uv, has
    // to be counted here too.
    EXPECT_EQ(st::definition.tables.size() + ip::definition.tables.size() + ck::definition.tables.size(), 52);
    EXPECT_EQ(goods_uv.shown.size(), 66);
}

TEST_F(Tables, TextIsRangedByCodePageAndMatchedByCase)
{
    // The identities follow this order from 1 to 8, so the two A1 have 4 and 6.
    for (const char* code : {"中", "a*", "大", "A1", "三", "A1", "a%_", "ab"})
        store(Row{goods}.set(goods.goodno, code));
    // The key is where the range starts, not a prefix: both A1 sort before it and drop out, while
    // the Chinese codes after it are included.
    EXPECT_THAT(codes(Query{goods_sv, "a"}), ElementsAre("a%_", "a*", "ab", "三", "大", "中"));
    // Both ends belong to the range. By Unicode 中 would lie between 三 and 大, but in the code page
    // it comes after 大. The plain table gives the matches by identity, hence 大 first.
    EXPECT_THAT(codes(Query{goods}.where(between(goods.goodno, "三", "大"))), ElementsAre("大", "三"));
    EXPECT_THAT(codes(Query{goods}.where(like(goods.goodno, "a_"))), ElementsAre("a*", "ab"));
    EXPECT_THAT(codes(Query{goods}.where(like(goods.goodno, "%*"))), ElementsAre("a*"));
    // Only like() has wildcards.
    for (const auto& [text, found] : std::vector<std::pair<QString, QStringList>>{
             {"a", {"a*", "a%_", "ab"}},
             {"a%", {"a%_"}},
             {"a_", {}},
             {"a*", {"a*"}},
             {"[", {}},
             {"", {"中", "a*", "大", "A1", "三", "A1", "a%_", "ab"}}})
        EXPECT_EQ(codes(Query{goods}.where(beginsWith(goods.goodno, text))), found) << text.toStdString();
    // A percent sign or underscore in the text stands for itself, so both find only a%_, and b
    // does not find a code with B or the reverse.
    for (const auto& [text, found] : std::vector<std::pair<QString, QStringList>>{
             {"%", {"a%_"}}, {"_", {"a%_"}}, {"*", {"a*"}}, {"?", {}}, {"[", {}}, {"b", {"ab"}}, {"B", {}}})
        EXPECT_EQ(codes(Query{goods}.where(contains(goods.goodno, text))), found) << text.toStdString();
    // The quotes are compared as part of the code; read as SQL, the condition would hold for every
    // row.
    EXPECT_THAT(codes(Query{goods}.where(goods.goodno == "x' OR '1'='1")), ElementsAre());

    // Equal keys are passed one by one.
    const Row first = *ws.db().first(Query{goods_sv});
    // The first A1 has identity 4. Going on by the key alone would skip its twin, so the identity
    // has to break the tie.
    EXPECT_EQ(ws.db().first(Query{goods_sv}.after(first))->id(), 6);
}

TEST_F(Tables, LookUpsGiveTheFirstMatchOrNothing)
{
    store(Row{sup}.set(sup.supno, "S1").set(sup.supname, "first"));
    store(Row{sup}.set(sup.supno, "S1").set(sup.supname, "second"));
    store(Row{po}.set(po.supno, "S1"));
    // S is only the beginning of S1, so this order must find no supplier: a lookup compares the
    // whole key.
    store(Row{po}.set(po.supno, "S"));
    const Rows orders = ws.db().select(Query{po}.lookUp(po.supno, sup.supno, {sup.supname}));
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0][sup.supname], "first");
    // A lookup without a match gives a missing value, which differs from an empty name; getname
    // gives 0 for the number instead.
    EXPECT_TRUE(orders[1].value(sup.supname).isMissing());
    EXPECT_EQ(ws.db().getname("none", sup.supno, sup.debt), 0);
}

TEST(Merging, TakesTheUsersChangesOverWhatIsStoredNow)
{
    // Identity 0 marks a line not yet stored; the others are matched between the three sets by
    // their identity.
    const auto line = [](RowId id, const char* goodno, int quantity, int price = 1, int received = 0) {
        Row row{pitem};
        row.set(pitem.goodno, goodno).set(pitem.tradeqty, quantity).set(pitem.saleprice, price);
        row.set(pitem.shipqty, received).setId(id);
        return row;
    };
    const auto rowsOf = [](std::initializer_list<Row> rows) {
        Rows all{pitem};
        all.insert(all.end(), rows);
        return all;
    };
    const Rows opened = rowsOf({line(1, "A", 5), line(2, "B", 2), line(3, "C", 1)});
    // Meanwhile another workstation priced A anew and removed B, a receiving booked on A, and D came.
    const Rows stored = rowsOf({line(1, "A", 5, 9, 3), line(3, "C", 1), line(4, "D", 1)});

    // The user changed A's quantity, left B alone, removed C and added E.
    const Rows merged =
        mergeRows(rowsOf({line(1, "A", 6, 1, 7), line(2, "B", 2), line(0, "E", 1)}), opened, stored);
    ASSERT_EQ(merged.size(), 3);
    // Quantity 6 is the user's, since he changed it from 5; price 9 is the stored one, since he
    // left it at 1. The received 7 in his input gives way to the stored 3.
    EXPECT_EQ(merged[0], line(1, "A", 6, 9, 3));
    EXPECT_EQ(merged[1], line(0, "E", 1));
    // D is in neither the opened lines nor the input, so it counts as added by another and is
    // kept. C was opened and is missing from the input, so it counts as removed.
    EXPECT_EQ(merged[2], line(4, "D", 1));

    // A change to the line that is gone would bring it back: that fails, unless only a field that
    // the save works out again differs.
    const Rows changedB = rowsOf({line(1, "A", 5), line(2, "B", 3), line(3, "C", 1)});
    EXPECT_THROW((void)mergeRows(changedB, opened, stored), StorageError);
    // With tradeqty exempt, B counts as unchanged and stays removed, which leaves A, C and D.
    EXPECT_EQ(mergeRows(changedB, opened, stored, {pitem.tradeqty}).size(), 3);
}

TEST(Merging, KeepsTheOrderThatEachWorkstationGaveTheLines)
{
    // Lines by identity and goods code; 0 is a line that the user added.
    const auto rowsOf = [](std::initializer_list<std::pair<RowId, const char*>> lines) {
        Rows all{ip::incosti};
        for (const auto& [id, goodno] : lines)
            all.add().set(ip::incosti.goodno, goodno).setId(id);
        return all;
    };
    // An asterisk marks a line without identity, so the expected text tells the user's own lines
    // from the stored ones.
    const auto codesOf = [](const Rows& rows) {
        QStringList codes;
        for (const Row& row : rows)
            codes += row[ip::incosti.goodno] + (row.id() ? "" : "*");
        return codes.join(' ');
    };
    const Rows opened = rowsOf({{1, "A"}, {2, "B"}, {3, "C"}});
    struct Case {
        const char* what;
        Rows input;
        Rows stored;
        const char* merged;
    };
    // Each input and each stored set is compared with the opened A B C. In the case of two moves,
    // C goes first as the user put it and B stands before A as the other did, giving C B A. Where
    // N followed B and B is gone, N follows the nearest line before it that is left, A.
    const Case cases[] = {
        {"another inserted a line", opened, rowsOf({{1, "A"}, {4, "X"}, {2, "B"}, {3, "C"}}), "A X B C"},
        {"both inserted after A", rowsOf({{1, "A"}, {0, "N"}, {2, "B"}, {3, "C"}}),
         rowsOf({{1, "A"}, {4, "X"}, {2, "B"}, {3, "C"}}), "A N* X B C"},
        {"his line first, another's last", rowsOf({{0, "N"}, {1, "A"}, {2, "B"}, {3, "C"}}),
         rowsOf({{1, "A"}, {2, "B"}, {3, "C"}, {4, "X"}}), "N* A B C X"},
        {"he moved C up, another moved A down", rowsOf({{3, "C"}, {1, "A"}, {2, "B"}}),
         rowsOf({{2, "B"}, {1, "A"}, {3, "C"}}), "C B A"},
        {"his anchor is gone", rowsOf({{1, "A"}, {2, "B"}, {0, "N"}, {3, "C"}}), rowsOf({{1, "A"}, {3, "C"}}),
         "A N* C"},
        {"he removed B, another appended", rowsOf({{1, "A"}, {3, "C"}}),
         rowsOf({{1, "A"}, {2, "B"}, {3, "C"}, {4, "X"}}), "A C X"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(codesOf(mergeRows(each.input, opened, each.stored)), each.merged) << each.what;
}

TEST_F(Tables, LinesKeepTheirPlacesAndFilesOfBeforePlacesOpen)
{
    // Lines stored in another order than their identities'.
    Row c = store(Row{ip::incosti}.set(ip::incosti.sgateno, "S").set(ip::incosti.goodno, "C"));
    // C was stored first and has the lower identity, so A C can only come from the places given
    // below.
    Row a = store(Row{ip::incosti}.set(ip::incosti.sgateno, "S").set(ip::incosti.goodno, "A"));
    {
        Rows lines{ip::incosti};
        lines.push_back(a);
        lines.push_back(c);
        Transaction tx(ws.db());
        tx.place(lines);
        tx.commit();
    }
    // Hides the table goods within this test. The key S picks the lines of one sgateno, in the
    // order of the view.
    const auto goods = [&] {
        QStringList found;
        for (const Row& line : ws.db().select(Query{ip::incosti_v, "S"}))
            found += line[ip::incosti.goodno];
        return found.join(' ');
    };
    EXPECT_EQ(goods(), "A C");

    // A file made before lines kept places gets the column, and its lines keep their stored order.
    ws.closeDatabases();
    // Done while the station has its databases closed, so that the next opening meets a file
    // without the column.
    outputOf("/usr/bin/python3", {"-c",
                                  "import sqlite3, sys\n"
                                  "db = sqlite3.connect(sys.argv[1])\n"
                                  "db.execute('alter table incosti drop column _place')\n"
                                  "db.commit()",
                                  filePath("data/ip.dbc")});
    ws.openDatabases();
    EXPECT_EQ(goods(), "C A");
    store(Row{ip::incosti}.set(ip::incosti.sgateno, "S").set(ip::incosti.goodno, "B"));
    // A line stored after the upgrade goes behind those that were given their places at opening.
    EXPECT_EQ(goods(), "C A B");
}

TEST_F(Tables, WideNumbersAreStoredWholeOrFailTheSave)
{
    const Row wide = store(Row{ip::incosti}.set(ip::incosti.unitgate, 123456789.12345_dec));
    // The field keeps four places, so the fifth is rounded on storing: .12345 becomes .1235.
    EXPECT_EQ((*ws.db().find(ip::incosti, wide.id()))[ip::incosti.unitgate], 123456789.1235_dec);

    // The largest amount tried that still fits; it stays stored for the addition below.
    store(Row{goods}.set(goods.quantity, 9e15_dec));
    {
        Transaction tx(ws.db());
        tx.insert(Row{sup});
        EXPECT_THROW(tx.insert(Row{goods}.set(goods.quantity, 1e16_dec)), StorageError);
        // The 9e15 fits by itself, but added to the 9e15 already stored it makes 1.8e16, so the
        // sum has to be checked and not only the amount.
        EXPECT_THROW(tx.add(goods.quantity, 9e15_dec, {}), StorageError);
    }
    // The transaction ended without a commit, so the supplier inserted before the failures is gone
    // too.
    EXPECT_EQ(ws.db().count(Query{sup}), 0);
}

TEST_F(Tables, ExclusiveUseNeedsEveryOtherWorkstationGone)
{
    ws.openDatabases();
    {
        Station other(path());
        other.ws.openDatabases();
        EXPECT_FALSE(ws.tryExclusiveUse());
        // Each station stands in the other's way, so neither gets exclusive use and both go on
        // sharing.
        EXPECT_FALSE(other.ws.tryExclusiveUse());
        EXPECT_FALSE(ws.openonly(" goods "));
        EXPECT_THAT(boxes.shown, ElementsAre("檔案使用中(goods)"));
    }
    // The other station ended with the block above, and its hold on the books with it.
    ASSERT_TRUE(ws.tryExclusiveUse());
    ws.closeDatabases();
    ws.db(); // Opening the books while alone keeps the others out.
    EXPECT_THROW(Station(path()).ws.openDatabases(), StorageError);
    ws.endExclusiveUse();
    EXPECT_NO_THROW(Station(path()).ws.openDatabases());
}

TEST_F(Tables, MissingOrForeignDatabaseIsNamedAndNeverReplaced)
{
    ws.openDatabases();
    ws.closeDatabases();
    const auto namesIt = testing::ThrowsMessage<StorageError>(testing::HasSubstr("ip.dbc"));
    QFile::remove(filePath("data/ip.dbc"));
    EXPECT_THAT([&] { ws.openDatabases(); }, namesIt);
    // SQLite by default creates a file that is missing when it opens one; an empty database here
    // would hide the loss.
    EXPECT_FALSE(QFile::exists(filePath("data/ip.dbc")));
    // A sound database with the tables of another definition, so the refusal must come from what
    // the file holds.
    QFile::copy(filePath("data/ck.dbc"), filePath("data/ip.dbc"));
    EXPECT_THAT([&] { ws.openDatabases(); }, namesIt);
}

TEST_F(Tables, DatabaseOfAnotherLayoutIsRefusedAtStart)
{
    ws.openDatabases();
    ws.closeDatabases();
    const auto alter = [&](const char* change) {
        outputOf("/usr/bin/python3", {"-c",
                                      QString("import sqlite3, sys\n"
                                              "db = sqlite3.connect(sys.argv[1])\n"
                                              "db.execute('%1')\n"
                                              "db.commit()")
                                          .arg(change),
                                      filePath("data/st.dbc")});
    };
    const auto refused = testing::ThrowsMessage<StorageError>(
        testing::AllOf(testing::HasSubstr("st.dbc"), testing::HasSubstr("pitem")));
    alter("alter table pitem rename column shipqty to oldqty");
    EXPECT_THAT([&] { ws.openDatabases(); }, refused);
    alter("alter table pitem rename column oldqty to shipqty");
    // Opening works once the name is back, so the refusal was due to the column alone and changed
    // nothing in the file.
    EXPECT_NO_THROW(ws.openDatabases());
    ws.closeDatabases();
    // Unlike a missing _place, which opening adds, a missing field of the layout is refused.
    alter("alter table pitem drop column shipqty");
    EXPECT_THAT([&] { ws.openDatabases(); }, refused);
}

} // namespace
} // namespace tarvo::test
