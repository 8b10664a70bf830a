/*
 * Builds the order line and delivery state reports in an installation and compares their column
 * names, in order, with those of st::pitem.
 */
#include "framework/output/report.h"
#include "reports/orders/order_reports.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

QStringList namesOf(const Fields& fields)
{
    QStringList names;
    for (const Field& field : fields)
        names += field.name;
    return names;
}

TEST(OrderReports, HandAnExportTheLinesOwnColumnsAlone)
{
    Installation installation;
    for (const PrintScreen& screen : {reports::orderLinesScreen(), reports::deliveryStateScreen()}) {
        SCOPED_TRACE(qPrintable(screen.name));
        Entry e(installation.ws);
        const auto report = screen.report(e);
        ASSERT_TRUE(report);
        EXPECT_EQ(namesOf(exportedRows(*report).fields()), namesOf(st::pitem.fields()));
        // mid() skips as many names as pitem has columns, so these three must follow directly, in
        // this order, with nothing after them.
        EXPECT_EQ(namesOf(report->rows.fields()).mid(st::pitem.fields().size()),
                  (QStringList{"supname", "goodname", "curtype2"}))
            << "for a layout kept in an installation";
    }
}

} // namespace
} // namespace tarvo::test
