/*
 * Describes the purchase order screen: a header above three pages for terms, lines and remarks.
 * While the user types, small handlers propose prices and dates and keep the customer and the
 * total in step. What is stored is settled by orderRules, whose save works the total out afresh
 * from the lines. Finding and printing orders is left to the order lists and to printOrder.
 */
#include "purchasing/order/po.h"

#include "platform/values/text.h"
#include "purchasing/order/order_lists.h"
#include "purchasing/order/order_rules.h"
#include "purchasing/printing.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

/// Leaving ORDER NO gives the customer of that order, a customer typed after it included; no
/// order, a blank one included, clears the customer.
void takeCustomerOfOrder(Entry& e)
{
    // The blank number is caught before the look-up, so no order is searched for under an empty
    // key.
    e.set(po.ctmno,
          isBlank(e[po.salcno]) ? QString() : e.db().getname(e[po.salcno], salc.salcno, salc.ctmno));
}

void proposePrice(Entry& e)
{
    // Supplier and exchange rate come from the header, so the proposal follows what they hold when
    // the item number is left; changing them later does not run this again for lines already
    // typed.
    e.propose(pitem.saleprice,
              defaultPrice(e.db(), e.settings(), e[pitem.goodno], e[po.supno], e[po.exrate]));
}

void proposeCost(Entry& e)
{
    // Runs on entering the unit price, later than proposePrice, which runs on leaving the item
    // number. The cost is offered as stored, in no way converted by the exchange rate.
    e.propose(pitem.saleprice, e.db().getname(e[pitem.goodno], goods.goodno, goods.cost));
}

void proposeShipDate(Entry& e)
{
    // Successive lines often ship together, so the date above is offered; the first line, index 0,
    // has none to copy.
    if (e.lineIndex() > 0)
        e.propose(pitem.shipdate, e.lines()[e.lineIndex() - 1][pitem.shipdate]);
}

/// Unrounded while lines are typed; the save rounds each line.
void updateTotal(Entry& e)
{
    // The figure may therefore shift at the save: with two decimals, three lines of 1 at 0.334
    // show 1.002 here and are stored as 3 × 0.33 = 0.99.
    e.set(po.tamount,
          e.lines().sum([](const Row& line) { return line[pitem.tradeqty] * line[pitem.saleprice]; }));
}

Value lineAmount(const Entry& e)
{
    return e[pitem.tradeqty] * e[pitem.saleprice];
}

Item termsPage()
{
    // ORDER NO stands before CUST. NO. because leaving it overwrites the customer; a different
    // customer has to be entered afterwards.
    return Form{
        text("TERM", po.term).phrases(),
        text("PAYMENT", po.payment).phrases(),
        memo("FORWARDER", po.for1).phrases("FORWARDER"),
        key("ORDER NO", po.salcno, seeksalc).onLeave(takeCustomerOfOrder),
        Line{key("CUST. NO.", po.ctmno, seekctm), shown("CUST_NAME", ctm.ctmname, po.ctmno)},
        Line{date("CONFIRM DATE", po.cfmdate).todayWhenEmpty().calendar(),
             number("COMM. RATE", po.commission).mask("9999999.99").suffix("%"),
             number("DISC. RATE", po.discrate).mask("99999.9999").suffix("%")},
        memo("備註(中文)", po.rem).phrases(),
    };
}

Item linesPage()
{
    // TOTAL is read-only and changes only through updateTotal, so each column that enters into it,
    // quantity and unit price, calls that on leaving.
    return Form{
        grid({
            key("ITEM NO.", pitem.goodno, seekgood).listAt(2, 5).onLeave(proposePrice),
            shown("DESCRIPTION", goods.desc1, pitem.goodno),
            date("SHIPDATE", pitem.shipdate).onEnter(proposeShipDate),
            quantity("QUANTITY", pitem.tradeqty).onLeave(updateTotal),
            shown("UNIT", goods.unit, pitem.goodno),
            price("UNIT PRICE", pitem.saleprice).onEnter(proposeCost).onLeave(updateTotal).enterGoesDown(),
            computed("AMOUNT", po.amount, lineAmount).asAmount().enterGoesDown(),
        }),
        Strip{spacer(), amount("TOTAL", po.tamount).readOnly(), amount("PREPAY", po.prepay)},
    };
}

} // namespace

RecordScreen orderScreen()
{
    return {
        .name = "po",
        .caption = "廠商採購管理系統",
        .rules = orderRules(),
        .form =
            Form{
                Line{ownKey("P.O. NO.", po.pono, seekpo),
                     date("DATADATE", po.datadate).todayWhenEmpty().calendar(),
                     text("SOURCE", po.dts).readOnly()},
                Line{key("SUP. NO.", po.supno, seeksup), shown("SUPPLIER", sup.esupname, po.supno)},
                Line{currencyCode("CURRENCY", po.curtype, po.exrate),
                     number("EX.RATE", po.exrate).mask("99999.9999")},
                Pages{
                    {"TERM", termsPage()}, {"ITEM", linesPage()}, {"REMARK", memo("", po.remark).phrases()}},
            },
        .onNew = [](Entry& e) { e.set(po.datadate, e.today()); },
        .search = querying(orderQuery),
        .browse = browsing(orderBrowseList),
        .print = printOrder,
    };
}

} // namespace tarvo::purchasing
