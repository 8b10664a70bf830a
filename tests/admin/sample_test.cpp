/*
 * Builds the sample company with makeSample and checks the figures its documents leave in orders,
 * stock, credit lines and import costs. It then sends the data through a backup into the smp
 * folder and loads them back with updateStructure. Each test works in an Installation of its own,
 * so one test's counts don't depend on another's.
 */
#include "admin/backup/copying.h"
#include "admin/maintenance/maintenance.h"
#include "admin/sample/sample.h"
#include "common/functions.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace st;

// Exclusive use is taken before the update and given back after it. The ASSERT leaves only this
// helper when it fails, so the calling test still runs on.
void update(Installation& here, const QString& text)
{
    ASSERT_TRUE(here.ws.tryExclusiveUse());
    admin::updateStructure(here.ws, text, true, [](int, int) {});
    here.ws.endExclusiveUse();
}

TEST(Sample, IsMadeThroughTheRulesAndReloadsFromSmp)
{
    Installation here;
    admin::makeSample(here.ws);
    const Database& db = here.ws.db();
    EXPECT_EQ(db.count(Query{po}), 3);
    // 2 × 8,600,000 + 5,850,000 yen, numbered by the order series.
    EXPECT_EQ(db.getname(QString("P00001"), po.pono, po.tamount), Decimal(23'050'000));
    EXPECT_EQ(db.count(Query{pitem}.where(pitem.pono == QString("P00001"))), 2);
    for (const char* pad : padCaptions)
        EXPECT_TRUE(db.exists(ip::helpqv.topic, QString(pad))) << pad;
    EXPECT_EQ(here.ws.settings().title("_xtitle"), "宏遠精機進口股份有限公司");

    makeFolder(here.filePath("smp"));
    admin::backUpDatabases(here.ws.folder().databases(), here.filePath("smp"), {});
    // "NEW" loads nothing, so the zero count proves that the orders found after the next update
    // come from smp and aren't left over.
    update(here, "NEW");
    EXPECT_EQ(here.ws.db().count(Query{po}), 0);
    update(here, "SMP\\");
    EXPECT_EQ(here.ws.db().count(Query{po}), 3);
    EXPECT_EQ(here.ws.db().count(Query{pitem}), 4);
    EXPECT_EQ(here.ws.db().count(Query{goods}), 4);
}

TEST(Sample, EveryNewProgramFolderLoadsItFromTheSuppliedSmp)
{
    Installation here;
    EXPECT_EQ(here.ws.db().count(Query{po}), 0);
    update(here, "SMP\\");
    EXPECT_EQ(here.ws.db().count(Query{po}), 3);
    EXPECT_EQ(here.ws.db().getname(QString("P00001"), po.pono, po.tamount), Decimal(23'050'000));
    EXPECT_GT(here.ws.db().count(Query{ip::lcpay}), 0);
}

TEST(Sample, HoldsEveryKindOfDocumentWithTheFiguresThatItMoves)
{
    Installation here;
    admin::makeSample(here.ws);
    const Database& db = here.ws.db();
    for (const Table* table :
         std::initializer_list<const Table*>{&squot, &prepo, &inp, &credit, &bom, &ip::lc, &ip::lcpay,
                                             &ip::dapay, &ip::dppay, &ip::ttpay, &ip::bkpay, &ip::incost})
        EXPECT_GT(db.count(Query{*table}), 0) << table->tableName().toStdString();

    // Every order has been received in full: P00002 in two shipments of 4 and 2.
    for (const Row& line : db.select(Query{pitem}))
        EXPECT_EQ(line[pitem.shipqty], line[pitem.tradeqty]) << line[pitem.goodno].toStdString();
    // The shipments of 4 and 2 add up to 6, so the stock moved with both receivings.
    EXPECT_EQ(db.getname(QString("PT-SPD-12K"), goods.goodno, goods.quantity), Decimal(6));

    // The letter took 23,050,000 yen of B1 and its write-off gave it back; the loan of 8,000,000 yen
    // at 0.2148 took NT$1,718,400 of B2, and the repayment of 3,000,000 gave back 644,400.
    EXPECT_EQ(db.getname(QString("B1"), bkcredit.bankno, bkcredit.usepay), Decimal(0));
    // 1,718,400 - 644,400 = 1,074,000, the part of the loan still open.
    EXPECT_EQ(db.getname(QString("B2"), bkcredit.bankno, bkcredit.usepay), Decimal(1'074'000));
    EXPECT_EQ(db.getname(QString("W00001"), ip::bkbrow.billno, ip::bkbrow.moneypay), Decimal(3'000'000));
    EXPECT_EQ(db.getname(QString("A00001"), ip::dapay.billno, ip::dapay.totalamo), Decimal(26'500));

    // 200 bearings: NT$834,750 of goods at 31.5, 750 of bank charges and 68,340 of import charges.
    const Row bearings =
        db.select(Query{ip::incosti}.where(ip::incosti.sgateno == QString("SG-0416"))).front();
    // 834,750 + 750 + 68,340 = 903,840, and divided by the 200 bearings that gives 4,519.2 each.
    // The goods' share is the 26,500 of A00001 at 31.5.
    EXPECT_EQ(bearings[ip::incosti.tcost], Decimal(903'840));
    EXPECT_EQ(bearings[ip::incosti.unitcost], *Decimal::parse(u"4519.2"));
}

} // namespace
} // namespace tarvo::test
