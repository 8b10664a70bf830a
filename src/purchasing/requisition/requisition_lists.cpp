/*
 * Describes how requisitions are listed: a pick list, a query dialog with its results, and a
 * browse list with sortable columns. The pick list and query results share their summary columns,
 * while the browse list adds computed cells for the tax class and the remark.
 */
#include "purchasing/requisition/requisition_lists.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

// The supplier name comes in from the caller: looked up by supplier code for the pick list, read
// from the joined row for the query results.
Items summaryColumns(Item supplier)
{
    return {column("請購單號 ", prepo.prepono), column("下單日期", prepo.datadate),
            column("廠商代號", prepo.supno),    std::move(supplier),
            amount("採購金額", prepo.tamount),  column("業務代號 ", prepo.salesno)};
}

// Class 1 is triplicate and 2 duplicate; anything else, an unset 0 included, reads as zero-rated.
Value taxKind(const Entry& e)
{
    const Decimal taxmark = e[prepo.taxmark];
    return QString(taxmark == Decimal{1} ? "三聯" : taxmark == Decimal{2} ? "二聯" : "零稅");
}

// Strips white space at both ends only; line breaks inside the remark stay.
Value trimmedRemark(const Entry& e)
{
    return e[prepo.rem].trimmed();
}

} // namespace

PickList requisitionPickList()
{
    return {prepo_sv, " 廠商請購單瀏覽      ", summaryColumns(shown("廠商名稱", sup.supname, prepo.supno))};
}

// Without the lookUp in the rows, the result column for sup.supname would have no source.
QueryDialog requisitionQuery()
{
    return {
        .name = "preposfmt",
        .caption = "廠商採購資料查詢",
        .numberCaption = "請購單號",
        .numbers = seekprepo,
        .datesCaption = "查詢採購日期範圍",
        .date = prepo.datadate,
        .filter = {"廠商代號", prepo.supno, seeksup, "廠商名稱", sup.supname},
        .rows = Query{prepo}.lookUp(prepo.supno, sup.supno, {sup.supname}),
        .results =
            [](PagedRows&) {
                return List{"lookprepo", "廠商請購單瀏覽", summaryColumns(column("廠商名稱", sup.supname))};
            },
    };
}

// The computed columns carry fields of their own, taxkind and remark, which exist for display and
// belong to no table here. They are not among the sorts, which name fields of the query.
BrowseList requisitionBrowseList()
{
    return {
        .name = "lookprepobrs",
        .caption = "廠商採購資料瀏覽",
        .rows = Query{prepo}.lookUp(prepo.supno, sup.supno, {sup.supname}),
        .columns = {column("採購單號", prepo.prepono), column("下單日期", prepo.datadate),
                    column("廠商代號", prepo.supno), column("廠商名稱", sup.supname),
                    column("訂單單號", prepo.salcno), column("付款條件", prepo.payment),
                    column("幣別", prepo.curtype), column("匯率", prepo.exrate),
                    computed("稅別", TextField{"taxkind", 4}, taxKind), amount("金額小計", prepo.amount),
                    amount("稅額", prepo.tax), amount("金額總計", prepo.tamount),
                    computed("備註", TextField{"remark", 60}, trimmedRemark)},
        .sorts = {{"採購單號", prepo.prepono},
                  {"下單日期", prepo.datadate},
                  {"廠商代號", prepo.supno},
                  {"廠商名稱", sup.supname},
                  {"訂單單號", prepo.salcno}},
    };
}

} // namespace tarvo::purchasing
