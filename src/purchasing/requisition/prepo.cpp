/*
 * Builds the requisition entry screen and the handlers behind its fields. A new record gets its
 * date, tax class and currency, choosing a supplier proposes payment terms, and the line cells
 * propose date, packing and cost on entry and refresh the subtotal on leaving. Tax changes made
 * here pass through setTax(), which writes the tax and the total together from the current
 * subtotal, so the subtotal has to be up to date before it is called. Checks of goods codes and
 * the bulk picks are handed to functions declared elsewhere.
 */
#include "purchasing/requisition/prepo.h"

#include "purchasing/calculators.h"
#include "purchasing/printing.h"
#include "purchasing/requisition/requisition_lists.h"
#include "purchasing/requisition/requisition_picks.h"
#include "purchasing/requisition/requisition_rules.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

// Parsed from text because 1.05 has no exact binary floating-point form.
const Decimal taxFactor = Decimal::parse(u"1.05").value();

// The header.

void onNew(Entry& e)
{
    // The setting's digits 0 to 2 become tax classes 1 to 3, so '1' gives class 2. A setting of
    // '3' matches none of them here and leaves the class to the supplier, in
    // takeSupplierDefaults().
    const Settings& settings = e.settings();
    e.set(prepo.datadate, e.today());
    for (const char choice : {'0', '1', '2'})
        if (settings.is(option::defaultTaxClass, choice))
            e.set(prepo.taxmark, choice - '0' + 1);
    const QString currency = settings.text(option::localCurrency);
    e.set(prepo.curtype, currency.isEmpty() ? QString("NTD") : currency);
    e.set(prepo.exrate, 1);
}

// An unknown supplier changes nothing. The day count is padded to three places, so a payday of 30
// with monthly terms proposes "月結 30 天內期票".
void takeSupplierDefaults(Entry& e)
{
    const auto supplier = e.db().find(sup.supno, e[prepo.supno]);
    if (!supplier)
        return;
    const QString terms = (*supplier)[sup.paytype] == Decimal{1} ? "貨到" : "月結";
    e.propose(prepo.payment, terms + (*supplier)[sup.payday].toString().rightJustified(3) + " 天內期票");
    if (e.settings().is(option::defaultTaxClass, '3'))
        e.set(prepo.taxmark, (*supplier)[sup.taxmark]);
}

// Keeps tamount equal to amount plus tax; it reads amount from the header, so a new subtotal must
// be set first.
void setTax(Entry& e, const Decimal& tax)
{
    e.set(prepo.tax, tax);
    e.set(prepo.tamount, e[prepo.amount] + tax);
}

void applyTaxClass(Entry& e)
{
    setTax(e, requisitionTax(e.settings(), e[prepo.amount], e[prepo.taxmark], e[prepo.tax]));
}

// Works only where the settings let the tax be typed. The tax has no decimals: a rate of 5 on 2000
// gives 100.
void askForTaxRate(Entry& e)
{
    if (!e.acceptsInput() || !e.settings().is(option::typedTax, '1'))
        return;
    if (const auto rate = askTaxRate(e.ws(), "getpotax"))
        setTax(e, (*rate * e[prepo.amount]).dividedBy(100, 0));
}

// Turns tax-inclusive unit prices into exclusive ones and books the difference as tax.
void removeTaxFromPrices(Entry& e)
{
    if (!e.acceptsInput())
        return;
    const Settings& settings = e.settings();
    // Must be taken before the loop overwrites the prices it is computed from.
    const Decimal inclusive = requisitionSubtotal(settings, e.lines());
    for (Row& line : e.lines())
        line.set(poitem.saleprice, line[poitem.saleprice].dividedBy(taxFactor, settings.priceDecimals()));
    const Decimal exclusive = requisitionSubtotal(settings, e.lines());
    e.set(prepo.amount, exclusive);
    e.set(prepo.taxmark, 1);
    // The tax is the difference of the two subtotals, not 5% of the new one, so what the rounding
    // of unit prices shifts ends up here. Subtotals of 1050 before and 1000 after give a tax of
    // 50.
    setTax(e, (inclusive - exclusive).rounded(0));
}

// The lines.

void proposeShipDate(Entry& e)
{
    // The first line has no line above to take a date from.
    if (e.lineIndex() > 0)
        e.propose(poitem.shipdate, e.lines()[e.lineIndex() - 1][poitem.shipdate]);
}

// The fields are given by position, so their order matters. Both the packing proposal and the
// quantity calculator work on this one set.
const PackingFields packing{poitem.goodno, poitem.pqty1,  poitem.pqty2,  poitem.pqty4, poitem.pquan1,
                            poitem.pquan2, poitem.punit1, poitem.punit2, poitem.unit,  poitem.tradeqty};

void takePacking(Entry& e)
{
    proposeGoodsPacking(e, packing);
}

// Proposes the goods record's cost as the unit price; getname() is used here to fetch a number.
void proposeCost(Entry& e)
{
    e.propose(poitem.saleprice, e.db().getname(e[poitem.goodno], goods.goodno, goods.cost));
}

void updateSubtotal(Entry& e)
{
    e.set(prepo.amount, requisitionSubtotal(e.settings(), e.lines()));
}

void calculateQuantity(Entry& e)
{
    calculateLineQuantity(e, packing, "getpoqty", "採購數量計算");
}

// Rounded for display just as a stored amount would be: 3 at 0.333 shows 1.00 with two decimals.
Value lineAmount(const Entry& e)
{
    return (e[poitem.tradeqty] * e[poitem.saleprice]).rounded(e.settings().amountDecimals());
}

bool typesTax(const Entry& e)
{
    return e.settings().is(option::typedTax, '1');
}

// The goods cell is unchecked() because checkGoodsCode() does the checking, which depending on the
// settings also takes a barcode or offers to add the goods.
Item linesGrid()
{
    return grid({
        key("貨 品 代 號", poitem.goodno, seekgood)
            .listAt(2, 5)
            .unchecked()
            .onLeave(checkGoodsCode)
            .onRightClick(findGoods),
        shown("貨   品   名   稱", goods.goodname, poitem.goodno),
        date("預訂交期", poitem.shipdate).onEnter(proposeShipDate),
        quantity("數      量", poitem.tradeqty)
            .tip("按右鍵可計算數量")
            .onEnter(takePacking)
            .onRightClick(calculateQuantity)
            .onLeave(updateSubtotal),
        shown("單位", goods.unit, poitem.goodno),
        price("單      價", poitem.saleprice).onEnter(proposeCost).onLeave(updateSubtotal).enterGoesDown(),
        computed("總       價", poitem.saleprice, lineAmount).asAmount().enterGoesDown(),
    });
}

} // namespace

RecordScreen requisitionScreen()
{
    return {
        .name = "prepo",
        .caption = "請購管理系統",
        .rules = requisitionRules(),
        .form =
            Form{
                Line{ownKey("請購單號", prepo.prepono, seekprepo),
                     date("下單日期", prepo.datadate).todayWhenEmpty().calendar()},
                Line{key("廠商代號", prepo.supno, seeksup).onLeave(takeSupplierDefaults),
                     shown("廠商名稱", sup.supname, prepo.supno)},
                Line{text("付款條件", prepo.payment).phrases(),
                     combo("採購人員", prepo.salesno, Query{sales}.only({sales.salesno, sales.salesname}))},
                Line{currencyCode("幣         別", prepo.curtype, prepo.exrate),
                     number("匯率=NT$", prepo.exrate).mask("99999.9999").visibleWhen([](const Entry& e) {
                         // The exchange rate box appears only when the setting for document
                         // currencies is '1'; onNew() has set the rate to 1 either way.
                         return e.settings().is(option::documentCurrency, '1');
                     })},
                // The tax class comes before the customer order, whose pick then brings the lines.
                Line{options("稅        別", prepo.taxmark, {"三聯", "二聯", "零稅"}).onChange(applyTaxClass),
                     amount("", prepo.tax)
                         .enabledWhen(typesTax)
                         .tip("按右鍵可自行輸入稅率")
                         .onRightClick(askForTaxRate),
                     button("...", removeTaxFromPrices).tip("將單價含稅轉未稅").visibleWhen(typesTax),
                     text("訂單單號", prepo.salcno).readOnly(),
                     button("...", pickCustomerOrder).named("salcbtn")},
                Line{amount("金額小計", prepo.amount).readOnly(),
                     amount("總計金額", prepo.tamount).readOnly()},
                linesGrid(),
                Strip{button("詢價單整批代入", importLines).tip("詢價單整批代入"), spacer()},
                Line{memo("備        註", prepo.rem, 2).phrases(),
                     button("...", appendFooter).tip("代入單尾資料")},
            },
        .onNew = onNew,
        .search = querying(requisitionQuery),
        .browse = browsing(requisitionBrowseList),
        .print = printRequisition,
        .isModal = true,
    };
}

} // namespace tarvo::purchasing
