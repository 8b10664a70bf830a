#include "purchasing/printing.h"

#include "framework/output/print_screen.h"
#include "purchasing/capital_numerals.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

/// The goods' fields beside each row, for the layout. A field that the row has of its own, such as
/// its unit, takes the goods' value while it is blank.
Rows withGoods(const Reader& db, const Rows& lines, const FieldOf<QString>& goodno)
{
    const Fields goodsFields{goods.goodname, goods.spec, goods.desc1, goods.unit};
    Fields added;
    std::ranges::copy_if(goodsFields, std::back_inserter(added),
                         [&](const Field& field) { return lines.columns()->find(field.name) < 0; });
    Rows rows = lines.withColumns(added);
    for (Row& row : rows)
        if (const auto found = db.find(goods.goodno, row[goodno]))
            for (const Field& field : goodsFields)
                if (const int at = rows.columns()->find(field.name); row.values()[at].isEmpty())
                    row.setValue(rows.fields()[at], found->value(field));
    return rows;
}

/// The ship date as the supplier reads it, whatever the date format.
const TextField englishShipdate{"eshipdate", 12};

Report orderReport(Workstation& ws, const Document& order)
{
    const Row& po_ = order.header;
    const Reader& db = ws.db();
    const auto supplier = db.find(sup.supno, po_[po.supno]).value_or(Row{sup});
    const auto customer = db.find(ctm.ctmno, po_[po.ctmno]);
    NamedValues values{
        {"cPono", po_[po.pono]},
        {"dDatadate", po_[po.datadate]},
        {"cDatadate", englishDate(po_[po.datadate])},
        {"cSupno", po_[po.supno]},
        {"cEsupname", supplier[sup.esupname].trimmed()},
        {"cAttention", supplier[sup.attention].trimmed()},
        {"cAddr1", supplier[sup.addr1].trimmed()},
        {"cAddr2", supplier[sup.addr2].trimmed()},
        {"cAddr3", supplier[sup.addr3].trimmed()},
        {"cAddr4", supplier[sup.addr4].trimmed()},
        {"cTerm", po_[po.term].trimmed()},
        {"cFor1", po_[po.for1].trimmed()},
        {"cPayment", po_[po.payment].trimmed()},
        {"cCurtype", po_[po.curtype]},
        {"nExrate", po_[po.exrate]},
        {"cSalcno", po_[po.salcno]},
        {"cCtmno", po_[po.ctmno]},
        {"dCfmdate", po_[po.cfmdate]},
        {"nTamount", po_[po.tamount]},
        {"nPrepay", po_[po.prepay]},
        {"cRemark", po_[po.remark]},
        {"cCtmname", customer ? (*customer)[ctm.ctmname].trimmed() : QString(50, u' ')},
    };
    Rows rows = withGoods(db, order.lines, pitem.goodno).withColumns({englishShipdate});
    for (Row& row : rows)
        row.set(englishShipdate, englishDate(row[pitem.shipdate]));
    return {"rppo", rows, values};
}

Report receivingReport(Workstation& ws, const Document& receiving)
{
    const Row& header = receiving.header;
    Rows rows = withGoods(ws.db(), receiving.lines, ipitem.goodno);
    fillToTens(rows, ipitem.goodno);
    NamedValues values{
        {"cTradeno", header[inp.tradeno]},
        {"cSupno", header[inp.supno]},
        {"dTradedate", header[inp.tradedate]},
        {"cSupname", ws.db().getname(header[inp.supno], sup.supno, sup.supname)},
        {"cBillno", header[inp.billno]},
        {"cInvono", header[inp.invono]},
        {"nTamount", header[inp.tamount]},
        {"cCurtype", header[inp.curtype]},
        {"cCapprice", capprice(header[inp.tamount])},
        {"cRem", header[inp.rem]},
    };
    return {"rpinpfmt", rows, values};
}

} // namespace

void fillToTens(Rows& rows, const Field& marked)
{
    if (rows.count() % 10 == 0)
        return;
    rows.add().setValue(marked, QString("***以下空白***"));
    while (rows.count() % 10 != 0)
        rows.add();
}

void printOrder(Workstation& ws, const Document& order, const Rights& rights)
{
    showPrintScreen(ws,
                    {.name = "ppo",
                     .caption = "採購單資料列印",
                     .report = [&](Entry& e) { return std::optional{orderReport(e.ws(), order)}; }},
                    rights);
}

void printReceiving(Workstation& ws, const Document& receiving, const Rights& rights)
{
    showPrintScreen(ws,
                    {.name = "pinput",
                     .caption = "進貨單資料列印",
                     .report = [&](Entry& e) { return std::optional{receivingReport(e.ws(), receiving)}; }},
                    rights);
}

} // namespace tarvo::purchasing
