/*
 * Describes the lists and the search dialog through which purchase orders and customer orders are
 * found. Each function returns a description only; the rows are read when a screen uses it. The
 * order lists share one set of columns and differ in where the supplier's name comes from: looked
 * up for each row shown, or joined to the query beforehand.
 */
#include "purchasing/order/order_lists.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

Items summaryColumns(Item supplier)
{
    // The caller supplies the supplier column, since it may be a joined field or one shown by
    // supplier number; its place between number and total is fixed here.
    return {column("P.O. NO.", po.pono), column("DATADATE", po.datadate), column("SUP. NO.", po.supno),
            std::move(supplier),         amount("TOTAL", po.tamount),     column("ORDER NO", po.salcno)};
}

/// The first order found decides whether suppliers are named in Chinese or in English.
List resultList(PagedRows& found)
{
    // The count is tested first because an empty result has no row 0; it then gets the English
    // heading. If the first order's supplier has a Chinese name, the whole list uses Chinese
    // names, even for suppliers that have none.
    const bool isChinese = found.count() > 0 && !found.at(0)[sup.supname].isEmpty();
    return {"lookpo", "採購單瀏覽",
            summaryColumns(column("SUPPLIER", isChinese ? sup.supname : sup.esupname))};
}

/// The list shows the start of the forwarder's memo.
const TextField forwarder{"forwarder", 200};

Value forwarderStart(const Entry& e)
{
    // A shorter memo is returned whole; a longer one is cut after 100 characters, within the 200
    // that the column's field allows.
    return e[po.for1].left(100);
}

} // namespace

PickList orderPickList()
{
    return {po_sv, " 廠商採購訂單瀏覽      ", summaryColumns(shown("SUPPLIER", sup.esupname, po.supno))};
}

PickList customerOrderPickList()
{
    return {salc_sv,
            "客戶訂單查詢視窗",
            {column("訂單單號 ", salc.salcno), column("訂單日期", salc.datadate),
             column("客戶代號", salc.ctmno), shown("客戶名稱", ctm.ctmname, salc.ctmno),
             amount("訂單金額", salc.tamount), column("業務代號", salc.salesno)}};
}

QueryDialog orderQuery()
{
    // Both supplier names are looked up because resultList chooses between them only once the rows
    // are known.
    return {
        .name = "posfmt",
        .caption = "採購資料查詢",
        .numberCaption = "P.O. NO.",
        .numbers = seekpo,
        .datesCaption = "查詢採購日期範圍",
        .date = po.datadate,
        .filter = {"SUP. NO.", po.supno, seeksup, "SUPPLIER", sup.supname},
        .rows = Query{po}.lookUp(po.supno, sup.supno, {sup.supname, sup.esupname}),
        .results = resultList,
    };
}

BrowseList orderBrowseList()
{
    // The supplier and customer names are columns and sort keys as well, so each depends on its
    // look-up in the query.
    return {
        .name = "lookpobrs",
        .caption = "廠商採購資料瀏覽",
        .rows =
            Query{po}.lookUp(po.supno, sup.supno, {sup.esupname}).lookUp(po.ctmno, ctm.ctmno, {ctm.ctmname}),
        .columns = {column("P.O. NO.", po.pono), column("DATADATE", po.datadate),
                    column("SUP. NO.", po.supno), column("SUPPLIER", sup.esupname),
                    column("ORDER NO", po.salcno), column("CUST_NAME", ctm.ctmname),
                    column("CUR.", po.curtype), column("EXRATE", po.exrate),
                    column("CONFIRM DATE", po.cfmdate), column("TERM", po.term),
                    column("PAYMENT", po.payment), computed("FORWARDER", forwarder, forwarderStart)},
        .sorts = {{"P.O. NO.", po.pono},
                  {"SUP. NO.", po.supno},
                  {"SUPPLIER", sup.esupname},
                  {"ORDER NO", po.salcno},
                  {"CUST_NAME", ctm.ctmname},
                  {"TERM", po.term}},
        .formSet = "lookpobrs",
    };
}

} // namespace tarvo::purchasing
