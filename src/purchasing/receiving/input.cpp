/*
 * Describes the receiving screen: header, terms, lines and the figures below them. Handlers keep
 * the figures in a chain, from the lines to the subtotal, from that to the tax, and from both to
 * the total; every change of tax goes through setTax. The tax box is a field of the screen alone
 * and may hold decimals that the header's tax drops, so its value is handed to the save
 * separately. Numbering, posting and the tax rules themselves are called from here but live with
 * the receiving rules.
 */
#include "purchasing/receiving/input.h"

#include "purchasing/calculators.h"
#include "purchasing/printing.h"
#include "purchasing/receiving/order_pick.h"
#include "purchasing/receiving/posting.h"
#include "purchasing/receiving/receiving_lists.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

// Parsed from text so that the factor is exactly 1.05, which a binary floating-point number cannot
// hold.
const Decimal taxFactor = Decimal::parse(u"1.05").value();

/// The tax box: the tax as worked out or typed, in the amount decimals, while the header's `tax`
/// holds it whole. A stored receiving shows the tax that its total holds.
const NumberField taxBox{"tax", 14, 4};

// The header.

/// The number that the receiving would take now; an empty date counts as the working date.
QString previewedNumber(const Entry& e)
{
    // Works on a copy, so that filling in today's date for the preview does not change the date on
    // the screen.
    Row header = e.document().header;
    if (header[inp.tradedate].isEmpty())
        header.set(inp.tradedate, e.today());
    return receivingNumbers().preview(e.db(), e.settings(), header);
}

void onNew(Entry& e)
{
    // The date is set before the number, because previewedNumber derives the number from it.
    e.set(inp.tradedate, e.today());
    e.set(inp.transmark, 1);
    if (numbersByDate(e.settings())) {
        e.set(inp.tradeno, previewedNumber(e));
        e.focus(inp.tradedate);
    }
}

/// With numbers by day or by month, the number follows the date.
void previewNumberOfDate(Entry& e)
{
    // A stored receiving keeps its number even when its date is changed.
    if (!e.isAdding() || !numbersByDate(e.settings()))
        return;
    // The exception leaves the handler early, so the number shown stays as it was while the date
    // is missing.
    if (e[inp.tradedate].isEmpty() && e.ws().msgbox("X進貨日期未輸入") == Answer::Ok)
        throw stay();
    e.set(inp.tradeno, previewedNumber(e));
}

/// The supplier's own tax class, where the settings make it the default.
void takeTaxClassOfSupplier(Entry& e)
{
    if (!e.settings().is(option::defaultTaxClass, '3'))
        return;
    const Decimal own = e.db().getname(e[inp.supno], sup.supno, sup.taxmark);
    const Decimal shown = e[inp.taxmark];
    // Zero means that the supplier has no class of its own, and the one on the screen stays.
    if (own.isZero())
        return;
    // The tests run from left to right, so the user is asked only when both classes are set and
    // differ: 0 on the screen takes the supplier's 2 silently, 1 against 2 asks first.
    if (shown.isZero() || own == shown || e.ws().confirms("Y 廠商預設稅別與目前單據不一致,是否重設?"))
        e.set(inp.taxmark, own);
}

// The figures below the lines.

Decimal unroundedSubtotal(const Entry& e)
{
    return e.lines().sum([](const Row& line) { return line[ipitem.tradeqty] * line[ipitem.saleprice]; });
}

void updateSubtotal(Entry& e)
{
    e.set(inp.amount, unroundedSubtotal(e));
}

void showStoredTax(Entry& e)
{
    e.set(taxBox, heldTax(e.settings(), e.document().header));
}

void setTax(Entry& e, const Decimal& tax)
{
    // With a subtotal of 101 and a tax of 5.05, the box shows 5.05, the header's tax holds 5 and
    // the total is 106.05. The total is therefore added up from the parameter, not from the
    // header's tax. The subtotal must be current before this is called.
    e.set(taxBox, tax);
    e.set(inp.tax, tax); // Whole units; the total keeps the decimals.
    e.set(inp.tamount, e[inp.amount] + tax);
}

void takeTypedTax(Entry& e)
{
    setTax(e, e[taxBox]);
}

void applyTaxClass(Entry& e)
{
    // The present content of the box is passed along with the class, as taxFor works from both.
    setTax(e, taxFor(e.settings(), e[inp.amount], e[inp.taxmark], e[taxBox]));
}

/// After a line has been picked the figures below the lines follow it.
void takePickedOrderLine(Entry& e, const Row& chosen)
{
    // The order matters: the line must be filled before it can be summed, and the tax is worked
    // out from the new subtotal.
    takeOrderLine(e, chosen);
    updateSubtotal(e);
    applyTaxClass(e);
}

void askForTaxRate(Entry& e)
{
    if (!e.acceptsInput() || !e.settings().is(option::typedTax, '1'))
        return;
    // Without a rate from the dialog, tax and total stay as they are.
    if (const auto rate = askTaxRate(e.ws(), "getitax"))
        setTax(e, taxAtRate(e.settings(), e[inp.amount], *rate));
}

/// Turns tax-inclusive unit prices into tax-exclusive ones; the difference becomes the tax.
void removeTaxFromPrices(Entry& e)
{
    if (!e.acceptsInput())
        return;
    const Settings& settings = e.settings();
    // Taken before the loop overwrites the prices; afterwards the inclusive sum could no longer be
    // had exactly.
    const Decimal inclusive = roundedSubtotal(settings, e.lines());
    for (Row& line : e.lines())
        line.set(ipitem.saleprice, line[ipitem.saleprice].dividedBy(taxFactor, settings.priceDecimals()));
    // Rounding goes into the tax, so the total still equals the inclusive sum. With two decimals,
    // 3 at 1.00 is 3.00; the price becomes 0.95, the subtotal 2.85 and the tax 0.15, where 5% of
    // 2.85 would be 0.14.
    const Decimal exclusive = roundedSubtotal(settings, e.lines());
    // Stored before setTax, which adds the tax to this amount for the total.
    e.set(inp.amount, exclusive);
    e.set(inp.taxmark, 1);
    setTax(e, (inclusive - exclusive).rounded(settings.amountDecimals()));
}

void convertReferencePrices(Entry& e)
{
    if (!e.acceptsInput())
        return;
    // Only the reference price changes: 2.50 at a rate of 31.2 gives 78.00, and the unit price,
    // subtotal and tax stay untouched.
    for (Row& line : e.lines())
        line.set(ipitem.orgsaleprice,
                 (line[ipitem.saleprice] * e[inp.exrate]).rounded(e.settings().priceDecimals()));
}

// The lines.

void warnOfOtherSupplier(Entry& e)
{
    // This only warns: the order number is kept, and one that no order bears passes without a
    // message.
    const auto order = e.db().find(po.pono, e[ipitem.pono]);
    if (order && (*order)[po.supno] != e[inp.supno])
        e.ws().msgbox("S警告!!此採購單號不屬於" + e[inp.supno].leftJustified(10));
}

// Tells the shared packing calculators which receiving fields to work on. The fields go by
// position, so their order must follow the declaration of PackingFields.
const PackingFields packing{ipitem.goodno, ipitem.pqty1,  ipitem.pqty2,  ipitem.pqty4, ipitem.pquan1,
                            ipitem.pquan2, ipitem.punit1, ipitem.punit2, ipitem.unit,  ipitem.tradeqty};

void takeGoods(Entry& e)
{
    proposeGoodsPacking(e, packing);
    e.propose(ipitem.orgsaleprice, e.db().getname(e[ipitem.goodno], goods.goodno, goods.cost));
}

void calculateQuantity(Entry& e)
{
    calculateLineQuantity(e, packing, "getiqty", "進貨數量計算");
}

Value lineAmount(const Entry& e)
{
    // Rounded for each line, unlike the subtotal while typing: three lines of 1 at 0.334 each show
    // 0.33, and the subtotal is 1.002.
    return (e[ipitem.tradeqty] * e[ipitem.saleprice]).rounded(e.settings().amountDecimals());
}

Item termsPage()
{
    return Form{
        text("付款方式", inp.payment).phrases(),
        Line{text("INVOICE NO.", inp.invono), date("INV. Date", inp.invdate).calendar()},
        Line{key("客戶代號", inp.ctmno, seekctm), shown("客戶名稱", ctm.ctmname, inp.ctmno)},
        Line{number("佣  金  率", inp.commission).mask("9999999.99").suffix("%"),
             number("折  扣  率", inp.discrate).mask("99999.9999").suffix("%")},
        Line{number("郵        資", inp.postage).mask("9999999.99"),
             number("佣        金", inp.profit).mask("999999999.9999")},
        Line{text("小提單號", inp.sgateno), text("贖單單號", inp.billno)},
        options("轉        手", inp.transmark, {"否", "是"}),
        text("自訂欄位(一)", inp.udfkey1).hidden(),
        text("自訂欄位(二)", inp.udfkey2).hidden(),
        text("自訂欄位(三)", inp.udfkey3).hidden(),
        text("自訂欄位(四)", inp.udfkey4).hidden(),
        text("自訂欄位(五)", inp.udfkey5).hidden(),
    };
}

Item linesPage()
{
    // Order numbers have two handlers: picking from the list fills the line and all figures, while
    // leaving the field only checks the supplier. Quantity and unit price both refresh the
    // subtotal, being the two values it is made of.
    return Form{
        grid({
            key("採購單號", ipitem.pono, seekpitem).onPick(takePickedOrderLine).onLeave(warnOfOtherSupplier),
            key("貨品代號", ipitem.goodno, seekgood).unchecked().onLeave(takeGoods),
            shown("貨品名稱", goods.desc1, ipitem.goodno),
            date("預交期", ipitem.shipdate).readOnly(),
            quantity("目前未交", ipitem.shipqty).readOnly(),
            quantity("進貨數量", ipitem.tradeqty)
                .tip("按右鍵可計算數量")
                .onRightClick(calculateQuantity)
                .onLeave(updateSubtotal),
            shown("單位", goods.unit, ipitem.goodno),
            price("單價", ipitem.saleprice).onLeave(updateSubtotal),
            computed("總價", ipitem.saleprice, lineAmount).asAmount(),
            price("參考單價", ipitem.orgsaleprice).readOnly().enterGoesDown(),
        }),
        Strip{amount("進貨小計", inp.amount).readOnly(),
              amount("加  值  稅", taxBox)
                  .enabledWhen([](const Entry& e) { return e.settings().is(option::typedTax, '1'); })
                  .tip("按右鍵可自行輸入稅率")
                  .onRightClick(askForTaxRate)
                  .onLeave(takeTypedTax),
              options("", inp.taxmark, {"三聯", "二聯", "零稅"}).onChange(applyTaxClass),
              amount("TOTAL", inp.tamount).readOnly(),
              button("...", removeTaxFromPrices).tip("將單價含稅轉未稅"),
              button("匯率轉換", convertReferencePrices)},
    };
}

} // namespace

RecordScreen receivingScreen()
{
    // The save takes the tax as the box holds it, with its decimals.
    const auto boxAtSave = std::make_shared<Decimal>();
    // The two lambdas share one value: onSave writes the box into it and the rules read it when
    // they need the tax, so onSave has to run first. It is held by a shared pointer because both
    // lambdas outlive this function, where a reference to a local would dangle.
    return {
        .name = "input",
        .caption = "國外進貨管理系統",
        .rules = receivingRules([boxAtSave] { return *boxAtSave; }),
        .form =
            Form{
                Line{ownKey("進貨單號", inp.tradeno, seekinp),
                     date("進貨日期", inp.tradedate).todayWhenEmpty().calendar().onLeave(previewNumberOfDate),
                     text("資料來源", inp.dts).readOnly()},
                Line{key("廠商代號", inp.supno, seeksup).onLeave(takeTaxClassOfSupplier),
                     shown("廠商名稱", sup.esupname, inp.supno)},
                Line{currencyCode("幣別", inp.curtype, inp.exrate),
                     number("匯        率", inp.exrate).mask("99999.9999"),
                     key("庫別代號", inp.stno, seekstock)},
                Line{text("參考單號", inp.orderno)},
                Pages{{"條款", termsPage()}, {"明細", linesPage()}, {"備註", memo("", inp.rem).phrases()}},
            },
        .onNew = onNew,
        .onSave = [boxAtSave](Entry& e) { *boxAtSave = e[taxBox]; },
        .onShow = showStoredTax,
        .search = querying(receivingQuery),
        .browse = browsing(receivingBrowseList),
        .print = printReceiving,
        .manner = BarManner::ofPosting(),
        .commands = {button("整批採購", pickOpenOrderLines)},
    };
}

} // namespace tarvo::purchasing
