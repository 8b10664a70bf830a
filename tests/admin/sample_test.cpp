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
    update(here, "NEW");
    EXPECT_EQ(here.ws.db().count(Query{po}), 0);
    update(here, "SMP\\");
    EXPECT_EQ(here.ws.db().count(Query{po}), 3);
    EXPECT_EQ(here.ws.db().count(Query{pitem}), 4);
    EXPECT_EQ(here.ws.db().count(Query{goods}), 4);
}

} // namespace
} // namespace tarvo::test
