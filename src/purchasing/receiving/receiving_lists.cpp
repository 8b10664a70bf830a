/*
 * Describes the lists through which receivings and order lines are looked up: a pick list, a query
 * dialog and a browse list for receivings, and a pick list for order lines. The functions only
 * build descriptions from columns, queries and captions. The pick list and the query results share
 * one set of summary columns and differ in how the supplier's name reaches them.
 */
#include "purchasing/receiving/receiving_lists.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

Items summaryColumns(Item supplier)
{
    return {column("進貨單號", inp.tradeno), column("進貨日期", inp.tradedate),
            column("廠商代號", inp.supno),   std::move(supplier),
            amount("進貨金額", inp.tamount), column("INVOICE", inp.invono)};
}

// An order line of 100 with 40 received shows 60; a fully received one shows 0.
Value openQuantity(const Entry& e)
{
    return e[pitem.tradeqty] - e[pitem.shipqty];
}

} // namespace

PickList receivingPickList()
{
    return {inp_sv, "國外進貨單查詢視窗", summaryColumns(shown("廠商名稱", sup.esupname, inp.supno))};
}

// The lookUp in the rows supplies sup.esupname, which the result columns read; the two must be
// changed together.
QueryDialog receivingQuery()
{
    return {
        .name = "inpsfmt",
        .caption = "國外進貨查詢處理",
        .numberCaption = "進貨單號",
        .numbers = seekinp,
        .datesCaption = "查詢進貨日期範圍",
        .date = inp.tradedate,
        .filter = {"廠商代號", inp.supno, seeksup, "廠商名稱", sup.supname},
        .rows = Query{inp}.lookUp(inp.supno, sup.supno, {sup.esupname}),
        .results =
            [](PagedRows&) {
                return List{"lookinp", "國外進貨單據瀏覽", summaryColumns(column("廠商名稱", sup.esupname))};
            },
    };
}

// The two lookUps supply the supplier and customer names. The sort by supplier name also rests on
// the first of them.
BrowseList receivingBrowseList()
{
    return {
        .name = "lookinpbrs",
        .caption = "廠商進貨資料瀏覽",
        .rows = Query{inp}
                    .lookUp(inp.supno, sup.supno, {sup.esupname})
                    .lookUp(inp.ctmno, ctm.ctmno, {ctm.ctmname}),
        .columns = {column("進貨單號", inp.tradeno), column("進貨日期", inp.tradedate),
                    column("廠商代號", inp.supno), column("廠商名稱", sup.esupname),
                    column("小提單號", inp.sgateno), column("贖單單號", inp.billno),
                    column("INVOICE", inp.invono), column("客戶名稱", ctm.ctmname),
                    column("幣別", inp.curtype), column("匯率", inp.exrate), amount("進貨總計", inp.tamount),
                    column("付款方式", inp.payment)},
        .sorts = {{"進貨單號", inp.tradeno},
                  {"進貨日期", inp.tradedate},
                  {"廠商代號", inp.supno},
                  {"廠商名稱", sup.esupname},
                  {"小提單號", inp.sgateno},
                  {"贖單單號", inp.billno}},
    };
}

// BALANCE is attached to shipqty but displays what openQuantity() works out.
PickList orderLinePickList()
{
    return {pitem_sv,
            "採購資料瀏覽",
            {column("P.O. NO.", pitem.pono), column("DATADATE", pitem.datadate),
             column("ITEM NO", pitem.goodno), column("SHIPDATE", pitem.shipdate),
             quantity("QUANTITY", pitem.tradeqty), price("UNIT PRICE", pitem.saleprice),
             computed("BALANCE", pitem.shipqty, openQuantity).asQuantity(),
             shown("SUPPLIER", sup.esupname, pitem.supno)}};
}

} // namespace tarvo::purchasing
