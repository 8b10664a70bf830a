#include "reports/orders/order_reports.h"

#include "reports/period_report.h"

namespace tarvo::reports {
namespace {

using namespace st;

// The selection, under the names that the layouts know.
const TextField cBgoodno{"cBgoodno", 20}, cEgoodno{"cEgoodno", 20}; ///< Goods.
const TextField cBsupno{"cBsupno", 10}, cEsupno{"cEsupno", 10};     ///< Suppliers.
const DateField dBdate{"dBdate"}, dEdate{"dEdate"};                 ///< Order dates.
const NumberField deliveryState{"opkey", 1};                        ///< 1 delivered, 2 open, 3 all.

const QStringList stateHeadings{"已交", "未交", "全部"};

/// Delivered is received exactly as ordered; a line received beyond its order is listed only
/// among all lines.
Condition inState(int state)
{
    if (state == 1)
        return pitem.shipqty == pitem.tradeqty;
    if (state == 2)
        return pitem.tradeqty > pitem.shipqty;
    return {};
}

std::optional<Report> orderLines(Entry& e, const QString& layout)
{
    const int state = std::clamp(e[deliveryState].toInt(), 1, 3);
    const Query query = Query{pitem}
                            .where(between(pitem.goodno, e[cBgoodno], e[cEgoodno]) &&
                                   between(pitem.supno, e[cBsupno], e[cEsupno]) &&
                                   between(pitem.datadate, e[dBdate], e[dEdate]) && inState(state))
                            .lookUp(pitem.supno, sup.supno, {sup.supname})
                            .lookUp(pitem.goodno, goods.goodno, {goods.goodname})
                            .lookUp(pitem.pono, po.pono, {po.curtype.as("curtype2")})
                            .orderBy({pitem.pono});
    // No test for an empty selection: the layout prints its headings over no rows.
    Report report = reportOf(layout, selectRows(e.db(), query), e,
                             {cBgoodno, cEgoodno, cBsupno, cEsupno, dBdate, dEdate});
    // An export is given the lines' own columns alone. Layouts kept in an installation's rpt read
    // the joined ones; the supplied ones look them up, so that an export program may print them.
    report.exportedColumns = int(pitem.fields().size());
    report.values.emplace_back("cPtype", stateHeadings[state - 1]);
    return report;
}

PrintScreen orderReport(const QString& name, const QString& caption)
{
    return {
        .name = name,
        .caption = caption,
        .form =
            Form{
                codeRange("貨品代號 從", cBgoodno, cEgoodno, seekgood),
                codeRange("廠商代號 從", cBsupno, cEsupno, seeksup),
                dateRange("查詢日期 從", dBdate, dEdate, po.datadate),
                options("資料型態", deliveryState, {"已 交", "未 交", "全 部"}).initially(1),
            },
        .report = [layout = "r" + name](Entry& e) { return orderLines(e, layout); },
    };
}

} // namespace

PrintScreen orderLinesScreen()
{
    return orderReport("pdaypo", "期間廠商採購明細列印");
}

PrintScreen deliveryStateScreen()
{
    return orderReport("ppobal", "廠商採購交貨狀況列印");
}

} // namespace tarvo::reports
