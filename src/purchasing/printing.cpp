/*
 * Builds the printed purchasing reports and opens the print screens that ask for them. A report is
 * a layout name, rows and named values, and the names must match those that the layout uses.
 * Orders and receivings are printed from the document handed in, while requisitions and inquiry
 * files are read again from the database by their number. In each case the goods' descriptions are
 * added to the rows just before the report is returned.
 */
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
    // Fields are matched by name, not by table: a line with its own unit column keeps that one and
    // gets no second column of the same name.
    const Fields goodsFields{goods.goodname, goods.spec, goods.desc1, goods.unit};
    Fields added;
    std::ranges::copy_if(goodsFields, std::back_inserter(added),
                         [&](const Field& field) { return lines.columns()->find(field.name) < 0; });
    // Two cases follow for the unit: a line with "PCS" keeps it, and a line with a blank one takes
    // the goods' unit. A row whose goods number is not found keeps its blanks.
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
    // The trailing underscore keeps the header apart from the table po, whose fields index it.
    const Row& po_ = order.header;
    const Reader& db = ws.db();
    // An unknown supplier becomes an empty row, so the address lines print blank without a test at
    // each one. The customer stays optional, because a missing one prints as 50 spaces.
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
    // The date column has to be added before the loop can set it. It holds text, so the layout
    // prints the English date as it stands.
    Rows rows = withGoods(db, order.lines, pitem.goodno).withColumns({englishShipdate});
    for (Row& row : rows)
        row.set(englishShipdate, englishDate(row[pitem.shipdate]));
    return {"rppo", rows, values};
}

Report receivingReport(Workstation& ws, const Document& receiving)
{
    const Row& header = receiving.header;
    // The goods are added before the filling. The other way round, the marker text placed in the
    // goods number would itself be looked up as a number.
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

const TextField printedRequisition{"prepono", 10};

// The settings are passed on as stored, for the layout to format quantities, prices and amounts
// with.
NamedValues decimalsOf(const Settings& settings)
{
    return {{"cqtydec", settings.raw(option::quantityDecimals)},
            {"cpridec", settings.raw(option::priceDecimals)},
            {"camodec", settings.raw(option::amountDecimals)}};
}

Report requisitionReport(Workstation& ws, const QString& number)
{
    const Reader& db = ws.db();
    // Read afresh by number, so the print shows what is stored. Without such a requisition the
    // header is an empty row and its values print blank.
    const Row header = db.find(prepo.prepono, number).value_or(Row{prepo});
    const auto supplier = db.find(sup.supno, header[prepo.supno]).value_or(Row{sup});
    const auto buyer = db.find(sales.salesno, header[prepo.salesno]);
    // Lines print in order of goods number, whatever order they were entered in.
    Rows lines = unlessEmpty(
        db.select(Query{poitem}.where(poitem.prepono == number).orderBy({poitem.goodno})), "S無資料");
    NamedValues values{
        {"cPrepono", header[prepo.prepono]},
        {"cCurtype", header[prepo.curtype]},
        {"dDatadate", header[prepo.datadate]},
        {"cSupno", header[prepo.supno]},
        {"cSalesno", header[prepo.salesno]},
        {"cPayment", header[prepo.payment]},
        {"nAmount", header[prepo.amount]},
        {"nTax", header[prepo.tax]},
        {"nTamount", header[prepo.tamount]},
        {"cRem", header[prepo.rem]},
        {"cSupname", supplier[sup.supname]},
        {"cTel", supplier[sup.tel1]},
        {"cFax", supplier[sup.fax1]},
        {"cSalesname", buyer ? (*buyer)[sales.salesname] : QString(10, u' ')},
    };
    // Appended after the report's own values; the two sets share no name.
    const NamedValues decimals = decimalsOf(ws.settings());
    values.insert(values.end(), decimals.begin(), decimals.end());
    return {"rpprepo", withGoods(db, lines, poitem.goodno), values};
}

const TextField printedSupplier{"supno", 10};

Report inquiryReport(Workstation& ws, const QString& supno)
{
    const Reader& db = ws.db();
    // A supplier without a file gets an empty header. The supplier's name is looked up by the
    // number asked for, not by the header, so it can still be printed.
    const Row header = db.find(squot.supno, supno).value_or(Row{squot});
    Rows lines = unlessEmpty(db.select(Query{sqitem}.where(sqitem.supno == supno).orderBy({sqitem.goodno})),
                             "S無資料");
    NamedValues values{
        {"cSupno", header[squot.supno]},
        {"dIndate", header[squot.indate]},
        {"cRem", header[squot.rem]},
        {"cSupname", db.getname(supno, sup.supno, sup.supname)},
    };
    const NamedValues decimals = decimalsOf(ws.settings());
    values.insert(values.end(), decimals.begin(), decimals.end());
    return {"rpsquot", withGoods(db, lines, sqitem.goodno), values};
}

} // namespace

void printInquiry(Workstation& ws, const Document& file, const Rights& rights)
{
    // Only the number is taken from the file, as a starting value. The report reads the field on
    // the screen, so a number the user changes there is the one printed.
    const QString supno = file[squot.supno];
    showPrintScreen(
        ws,
        {.name = "psquot",
         .caption = "廠商詢價單列印",
         .form = Form{key("廠商代號", printedSupplier, seeksup).checkedIn(squot.supno)},
         .report = [](Entry& e) { return std::optional{inquiryReport(e.ws(), e[printedSupplier])}; },
         .onOpen = [supno](Entry& e) { e.set(printedSupplier, supno); }},
        rights);
}

void printRequisition(Workstation& ws, const Document& requisition, const Rights& rights)
{
    // The field is read-only, so the requisition printed is the one this was called with. The
    // lambda holds its own copy of the number.
    const QString number = requisition[prepo.prepono];
    showPrintScreen(
        ws,
        {.name = "pprepo",
         .caption = "請購單列印",
         .form = Form{key("請購單號", printedRequisition, seekprepo).readOnly()},
         .report = [](Entry& e) { return std::optional{requisitionReport(e.ws(), e[printedRequisition])}; },
         .onOpen = [number](Entry& e) { e.set(printedRequisition, number); }},
        rights);
}

void fillToTens(Rows& rows, const Field& marked)
{
    // Ten or twenty rows fill their pages and get no marker, and neither does an empty report, as
    // 0 is a multiple of ten too.
    if (rows.count() % 10 == 0)
        return;
    // The marker counts as a row: 7 rows become 8 with it and then 10, while 9 rows need the
    // marker alone.
    rows.add().setValue(marked, QString("***以下空白***"));
    while (rows.count() % 10 != 0)
        rows.add();
}

void printOrder(Workstation& ws, const Document& order, const Rights& rights)
{
    // The order is captured by reference and not read again from the database, so it must outlive
    // the print screen. The report shows the order as that document holds it.
    showPrintScreen(ws,
                    {.name = "ppo",
                     .caption = "採購單資料列印",
                     .report = [&](Entry& e) { return std::optional{orderReport(e.ws(), order)}; }},
                    rights);
}

void printReceiving(Workstation& ws, const Document& receiving, const Rights& rights)
{
    // As with the order, the receiving is captured by reference and must live as long as the
    // screen can ask for the report.
    showPrintScreen(ws,
                    {.name = "pinput",
                     .caption = "進貨單資料列印",
                     .report = [&](Entry& e) { return std::optional{receivingReport(e.ws(), receiving)}; }},
                    rights);
}

} // namespace tarvo::purchasing
