// Every order that a screen, a pick list or a browse list walks is read through an index in that
// order, never sorted whole; and the files hold nothing that another SQLite program cannot read.

#include "framework/lists/lists.h"
#include "importcost/sheet/incost_lists.h"
#include "masterdata/goods/goods_lists.h"
#include "masterdata/partner/customer.h"
#include "masterdata/partner/supplier.h"
#include "platform/tables/copies.h"
#include "platform/values/text.h"
#include "purchasing/credit/credit.h"
#include "purchasing/order/order_lists.h"
#include "purchasing/receiving/receiving_lists.h"
#include "purchasing/requisition/requisition_lists.h"
#include "schema/tables.h"
#include "support/installation.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using namespace st;
using testing::ElementsAre;

struct WalkedOrders : testing::Test, Installation {
    /// The engine's plan for the statement, one step a line.
    QString planOf(const Sql& sql)
    {
        QStringList steps;
        ws.db().connection().run({"EXPLAIN QUERY PLAN " + sql.text, sql.parameters},
                                 [&](SQLite::Statement& step) { steps += step.getColumn(3).getText(); });
        return steps.join('\n');
    }

    /// What the first rows of the query, the rows after one, and the same backwards, cost:
    /// empty when each reads a page through an index, and the rows after one are sought in it
    /// rather than reached by reading those before; else the plan.
    std::string sortedWalkOf(const Query& query)
    {
        const SharedColumns columns = query.columns();
        std::vector<Value> blanks;
        for (const Field& field : columns->fields())
            blanks.push_back(field.blank());
        const Row blank(columns, std::move(blanks), 1);
        const QString sought = "SEARCH " + query.table().tableName() + ' ';
        for (const auto& [walk, seeks] :
             std::vector<std::pair<Query, bool>>{{Query(query).limit(60), false},
                                                 {Query(query).reversed().limit(1), false},
                                                 {Query(query).after(blank).limit(1), true},
                                                 {Query(query).reversed().after(blank).limit(1), true}})
            if (const QString plan = planOf(walk.sql());
                plan.contains("TEMP B-TREE") || (seeks && !plan.contains(sought)))
                return plan.toStdString();
        return {};
    }

    QStringList codes(const Query& query)
    {
        QStringList found;
        for (const Row& row : ws.db().select(query))
            found += row[goods.goodno];
        return found;
    }

    /// Runs Python's own SQLite, which knows nothing of this program, on the goods file.
    QString foreign(const QString& statements)
    {
        ws.closeDatabases();
        return outputOf("/usr/bin/python3", {"-c",
                                             "import sqlite3, sys\n"
                                             "db = sqlite3.connect(sys.argv[1])\n" +
                                                 statements + "\ndb.commit()",
                                             filePath("data/st.dbc")});
    }
};

TEST_F(WalkedOrders, EveryViewWalksThroughAnIndex)
{
    for (const DatabaseDefinition* definition : databaseDefinitions)
        for (const View* view : definition->views)
            if (view->kind != View::Item) {
                EXPECT_EQ(sortedWalkOf(Query{*view, view->kind == View::LookUp ? "A" : ""}), "")
                    << view->name.toStdString();
            }
}

TEST_F(WalkedOrders, EveryBrowseListSortByItsOwnFieldWalksThroughAnIndex)
{
    const std::vector<BrowseList> lists{
        masterdata::goodsBrowseList(),
        masterdata::customerBrowseList(),
        masterdata::partnerBrowseList(masterdata::suppliers()),
        masterdata::partnerBrowseList(masterdata::brokers()),
        purchasing::orderBrowseList(),
        purchasing::requisitionBrowseList(),
        purchasing::receivingBrowseList(),
        purchasing::creditBrowseList(),
        importcost::sheetBrowseList(),
    };
    for (const BrowseList& list : lists)
        for (const BrowseList::Sort& sort : list.sorts)
            // A sort by a looked-up table's field orders by what the join brings, which no index
            // of the list's own table holds.
            if (sort.field.table == &list.rows.table()) {
                EXPECT_EQ(sortedWalkOf(sortedBy(list, sort, DateFormat::YearMonthDay)), "")
                    << (list.name + u' ' + sort.field.name).toStdString();
            }
}

TEST_F(WalkedOrders, KeysOrderAsTheCodePageAndNameNoFunctionOfTheProgram)
{
    // ASCII, code page characters out of Unicode's order, two outside the code page, and prefixes.
    const QStringList stored{"中", "a", "", "大", "三", "A1", "三大", "𠀀", "ab", "가"};
    for (const QString& code : stored)
        store(Row{goods}.set(goods.goodno, code));
    const QStringList ordered{"", "A1", "a", "ab", "三", "三大", "大", "中", "가", "𠀀"};
    EXPECT_EQ(codes(Query{goods_uv}), ordered);
    QStringList byCompare = stored;
    std::ranges::sort(byCompare,
                      [](const QString& a, const QString& b) { return std::is_lt(compareText(a, b)); });
    EXPECT_EQ(byCompare, ordered);
    EXPECT_THAT(codes(Query{goods_sv, "三大"}), ElementsAre("三大", "大", "中", "가", "𠀀"));
    EXPECT_THAT(codes(Query{goods}.where(between(goods.goodno, "三", "大"))),
                ElementsAre("大", "三", "三大"));

    // Any SQLite program reads the schema, and its integrity check passes without our collation.
    EXPECT_EQ(foreign("print(db.execute('pragma integrity_check').fetchone()[0])\n"
                      "print(db.execute(\"select count(*) from sqlite_schema where sql like '%cp950%'\")"
                      ".fetchone()[0])"),
              "ok\n0\n");
}

TEST_F(WalkedOrders, RowsThatAnotherProgramWroteGetTheirKeysBeforeTheWalk)
{
    for (const char* code : {"A", "中", "B"})
        store(Row{goods}.set(goods.goodno, code));
    // An insert that knows nothing of keys, and a change of a code that leaves its key behind.
    foreign("db.execute(\"insert into goods (goodno) values ('三')\")\n"
            "db.execute(\"update goods set goodno = '大' where goodno = 'B'\")");
    EXPECT_THAT(codes(Query{goods_uv}), ElementsAre("A", "三", "大", "中"));
    EXPECT_THAT(codes(Query{goods_uv}.reversed().after(*ws.db().find(goods.goodno, QString("中")))),
                ElementsAre("大", "三", "A"));

    // A report's snapshot cannot write; it gives the rows their keys before it begins.
    foreign("db.execute(\"update goods set goodno = 'Z' where goodno = 'A'\")");
    {
        Snapshot snapshot(ws.db());
        QStringList found;
        for (const Row& row : snapshot.select(Query{goods_uv}))
            found += row[goods.goodno];
        EXPECT_THAT(found, ElementsAre("Z", "三", "大", "中"));
    }

    // A save that rewrites a code keeps its key, and the guard leaves it alone.
    Row chinese = *ws.db().find(goods.goodno, QString("中"));
    {
        Transaction tx(ws.db());
        const Row before = chinese;
        chinese.set(goods.goodno, "0");
        tx.update(chinese, before);
        tx.commit();
    }
    EXPECT_THAT(codes(Query{goods_uv}), ElementsAre("0", "Z", "三", "大"));
}

TEST_F(WalkedOrders, CopiedRowsGetKeysOfTheirOwnTexts)
{
    // A source whose keys are wrong, as another program may have left them, and one without them.
    const QString source = filePath("source.dbc");
    createDatabase(st::definition, source);
    outputOf("/usr/bin/python3",
             {"-c",
              "import sqlite3, sys\n"
              "db = sqlite3.connect(sys.argv[1])\n"
              "db.execute(\"insert into goods (goodno, _goodno_key) values ('中', x'0141')\")\n"
              "db.execute(\"insert into goods (goodno) values ('大')\")\n"
              "db.execute(\"insert into goods (goodno, _goodno_key) values ('A', x'01ff')\")\n"
              "db.commit()",
              source});
    EXPECT_EQ(copyRows(ws.db(), {{&st::definition, source}}, true), 3);
    EXPECT_THAT(codes(Query{goods_uv}), ElementsAre("A", "大", "中"));
    EXPECT_EQ(
        foreign("print(db.execute(\"select count(*) from goods where _goodno_key = x''\").fetchone()[0])"),
        "0\n");
}

TEST_F(WalkedOrders, FilesOfBeforeKeysOpenAndGetTheirIndexesOnlyAlone)
{
    for (const char* code : {"中", "大", "三"})
        store(Row{goods}.set(goods.goodno, code));
    // A file of an earlier layout: no key columns, no indexes over them, no guard.
    foreign(R"py(
for (kind, name) in db.execute("""select type, name from sqlite_schema
                                  where type in ('index', 'trigger') and sql like '%_key"%'""").fetchall():
    db.execute('drop ' + kind + ' ' + name)
for (table, column) in db.execute("""select m.name, p.name from sqlite_schema m, pragma_table_info(m.name) p
                                     where m.type = 'table' and p.type = 'BLOB'""").fetchall():
    db.execute('alter table ' + table + ' drop column ' + column)
)py");
    EXPECT_TRUE(ws.lacksOrderIndexes());
    EXPECT_THAT(codes(Query{goods_uv}), ElementsAre("三", "大", "中"));
    EXPECT_THAT(planOf(Query{goods_uv}.limit(1).sql()).toStdString(), testing::HasSubstr("TEMP B-TREE"));

    // As a start does once the files are open, with nobody else in.
    ws.doWorkAlone();
    EXPECT_FALSE(ws.lacksOrderIndexes());
    EXPECT_EQ(sortedWalkOf(Query{goods_uv}), "");
    EXPECT_THAT(codes(Query{goods_uv}), ElementsAre("三", "大", "中"));
}

} // namespace
} // namespace tarvo::test
