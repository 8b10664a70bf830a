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

TEST(OrderReports, HandTheLinesOwnColumnsAlone)
{
    Installation installation;
    for (const PrintScreen& screen : {reports::orderLinesScreen(), reports::deliveryStateScreen()}) {
        SCOPED_TRACE(qPrintable(screen.name));
        Entry e(installation.ws);
        const auto report = screen.report(e);
        ASSERT_TRUE(report);
        EXPECT_EQ(namesOf(report->rows.fields()), namesOf(st::pitem.fields())) << "what an export is given";
    }
}

} // namespace
} // namespace tarvo::test
