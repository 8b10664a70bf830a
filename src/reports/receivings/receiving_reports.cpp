#include "reports/receivings/receiving_reports.h"

#include "reports/period_report.h"

namespace tarvo::reports {
namespace {

using namespace st;

// The selection, under the names that the layouts know.
const TextField lcBsupno{"lcBsupno", 10}, lcEsupno{"lcEsupno", 10}; ///< Suppliers, or the one supplier.
const TextField lcBtrano{"lcBtrano", 20}, lcEtrano{"lcEtrano", 20}; ///< Goods.
const TextField lcBgodno{"lcBgodno", 20};                           ///< The one goods item.
const DateField lcBdayno{"lcBdayno"}, lcEdayno{"lcEdayno"};         ///< Receiving or invoice dates.
const TextField lcSgateno{"lcSgateno", 20}; ///< Small bill-of-lading number, or blank for all.
const NumberField lnOpkey1{"lnOpkey1", 1};  ///< 1 by receiving date, 2 by invoice date.
const TextField lcCurtype{"lcCurtype", 3};  ///< The receivings' currency, or blank for all.
const TextField supplierName{"supname", 50}, goodsName{"goodname", 40}; ///< Shown beside the code.

/// The receiving header's currency, which the lines leave blank.
Field headerCurrency()
{
    return inp.curtype.as("curtype2");
}

bool byInvoiceDate(const Entry& e)
{
    return e[lnOpkey1].toInt() == 2;
}

/// The lines in the order of `dated`, then by receiving, then as they are stored; each
/// receiving's tax on its last row, and the master's units.
Rows reworked(const Reader& db, Query query, const DateField& dated)
{
    Rows rows = selectRows(db, query.orderBy({dated, ipitem.tradeno}));
    taxOnLastLine(rows);
    unitFromGoods(db, rows);
    return rows;
}

QString paddedGateNumber(const Entry& e)
{
    return e[lcSgateno].leftJustified(20);
}

Item selectionLines(bool hasGoods)
{
    Items lines{codeRange("廠商代號 從", lcBsupno, lcEsupno, seeksup)};
    if (hasGoods)
        lines.push_back(codeRange("貨品代號 從", lcBtrano, lcEtrano, seekgood));
    lines.push_back(dateRange("查詢期間 從", lcBdayno, lcEdayno));
    lines.push_back(Line{text("小提單號", lcSgateno), label("(空白表示全部)")});
    lines.push_back(options("日期類別", lnOpkey1, {"進貨日", "INV. Date"}).initially(1));
    lines.push_back(currencyCode("幣別", lcCurtype));
    return Form(lines);
}

std::optional<Report> linesInPeriod(Entry& e)
{
    const ReceivingSelection selection{
        .fromSupplier = e[lcBsupno],
        .toSupplier = e[lcEsupno],
        .fromGoods = e[lcBtrano],
        .toGoods = e[lcEtrano],
        .from = e[lcBdayno],
        .to = e[lcEdayno],
        .byInvoiceDate = byInvoiceDate(e),
        .sgateno = e[lcSgateno],
        .curtype = e[lcCurtype],
    };
    Report report =
        reportOf("rpdayi", unlessEmpty(receivingLines(e.db(), selection), noRowsInPeriod), e,
                 {lcBsupno, lcEsupno, lcBtrano, lcEtrano, lcBdayno, lcEdayno, lnOpkey1, lcCurtype});
    report.values.emplace_back("lcSgateno", paddedGateNumber(e));
    return report;
}

/// The lines of one supplier or one goods item in a period of receiving dates.
struct OneCode {
    const char* name;
    const char* caption;
    const char* codeCaption;
    const char* nameCaption;
    const KeyList& list;
    const FieldOf<QString>& code;   ///< Of the lines.
    const FieldOf<QString>& chosen; ///< On the screen, with the name beside it.
    const FieldOf<QString>& shownName;
    const FieldOf<QString>& masterName; ///< What the report joins and the screen shows.
    const FieldOf<QString>& otherCode;  ///< Of the lines, naming the other master.
    const FieldOf<QString>& otherKey;   ///< The other master, whose name the report joins.
    const FieldOf<QString>& otherName;
    const char* missing; ///< The message when no code is chosen.
    const char* noRows;
};

std::optional<Report> linesOf(Entry& e, const OneCode& kind)
{
    if (isBlank(e[kind.chosen]))
        throw Refusal(kind.missing);
    const Query query =
        Query{ipitem}
            .where(kind.code == e[kind.chosen] && between(ipitem.tradedate, e[lcBdayno], e[lcEdayno]))
            .lookUp(ipitem.tradeno, inp.tradeno, {inp.tax})
            .lookUp(kind.otherCode, kind.otherKey, {kind.otherName});
    const Snapshot snapshot(e.db());
    Rows rows = reworked(snapshot, query, ipitem.tradedate).withColumns({headerCurrency()});
    QHash<QString, QString> currencies;
    for (Row& row : rows) {
        const QString tradeno = row[ipitem.tradeno];
        if (!currencies.contains(tradeno))
            currencies.insert(tradeno, snapshot.getname(tradeno, inp.tradeno, inp.curtype));
        row.setValue(headerCurrency(), currencies.value(tradeno));
    }
    return reportOf(QString("r") + kind.name, unlessEmpty(std::move(rows), kind.noRows), e,
                    {kind.chosen, lcBdayno, lcEdayno});
}

PrintScreen oneCodeScreen(const OneCode& kind)
{
    const Rule showName = [kind](Entry& e) {
        e.set(kind.shownName, e.db().getname(e[kind.chosen], kind.list.pshowkey, kind.masterName));
    };
    return {
        .name = kind.name,
        .caption = kind.caption,
        .form =
            Form{
                Line{key(kind.codeCaption, kind.chosen, kind.list).onLeave(showName),
                     text(kind.nameCaption, kind.shownName).readOnly()},
                dateRange("進貨期間 從", lcBdayno, lcEdayno, inp.tradedate),
            },
        .report = [kind](Entry& e) { return linesOf(e, kind); },
    };
}

std::optional<Report> receivingsInPeriod(Entry& e)
{
    const bool byInvoice = byInvoiceDate(e);
    const DateField& dated = byInvoice ? inp.invdate : inp.tradedate;
    Query query =
        Query{inp}
            .where(between(inp.supno, e[lcBsupno], e[lcEsupno]) && between(dated, e[lcBdayno], e[lcEdayno]))
            .lookUp(inp.supno, sup.supno, {sup.supname})
            .orderBy({dated, inp.tradeno});
    if (!isBlank(e[lcSgateno]))
        query.where(inp.sgateno == e[lcSgateno]);
    if (!isBlank(e[lcCurtype]))
        query.where(inp.curtype == e[lcCurtype]);
    Rows rows = selectRows(e.db(), query);
    if (byInvoice)
        for (Row& row : rows)
            row.set(inp.tradedate, row[inp.invdate]);
    Report report = reportOf("rpdayia", unlessEmpty(std::move(rows), noRowsInPeriod), e,
                             {lcBsupno, lcEsupno, lcBdayno, lcEdayno, lnOpkey1, lcCurtype});
    report.values.emplace_back("lcSgateno", paddedGateNumber(e));
    return report;
}

} // namespace

Rows receivingLines(const Reader& db, const ReceivingSelection& selection)
{
    const DateField& dated = selection.byInvoiceDate ? inp.invdate : ipitem.tradedate;
    Query query =
        Query{ipitem}
            .where(between(ipitem.supno, selection.fromSupplier, selection.toSupplier) &&
                   between(ipitem.goodno, selection.fromGoods, selection.toGoods) &&
                   between(dated, selection.from, selection.to))
            .lookUp(ipitem.supno, sup.supno, {sup.supname})
            .lookUp(ipitem.goodno, goods.goodno, {goods.goodname})
            .lookUp(ipitem.tradeno, inp.tradeno, {inp.tax, inp.invdate, inp.invono, headerCurrency()});
    if (!isBlank(selection.sgateno))
        query.where(ipitem.sgateno == selection.sgateno);
    // The header's currency decides, whatever the line itself carries.
    if (!isBlank(selection.curtype))
        query.where(inp.curtype == selection.curtype);
    const Snapshot snapshot(db);
    Rows rows = reworked(snapshot, query, dated);
    if (selection.byInvoiceDate)
        for (Row& row : rows)
            row.set(ipitem.tradedate, row[inp.invdate]);
    return rows;
}

PrintScreen receivingLinesScreen()
{
    return {.name = "pdayi",
            .caption = "期間進貨資料列印",
            .form = selectionLines(true),
            .report = linesInPeriod};
}

PrintScreen supplierReceivingsScreen()
{
    return oneCodeScreen({"pdayis", "廠商進貨明細列印", "廠商代號", "廠商名稱", seeksup, ipitem.supno,
                          lcBsupno, supplierName, sup.supname, ipitem.goodno, goods.goodno, goods.goodname,
                          "S請輸入廠商代號!", "S無此期間資料!"});
}

PrintScreen goodsReceivingsScreen()
{
    return oneCodeScreen({"pdayig", "貨品進貨明細列印", "貨品代號", "貨品名稱", seekgood, ipitem.goodno,
                          lcBgodno, goodsName, goods.goodname, ipitem.supno, sup.supno, sup.supname,
                          "S請輸入貨品代號!", noRowsInPeriod});
}

PrintScreen receivingTotalsScreen()
{
    return {.name = "pdayia",
            .caption = "期間進貨總計表",
            .form = selectionLines(false),
            .report = receivingsInPeriod};
}

} // namespace tarvo::reports
