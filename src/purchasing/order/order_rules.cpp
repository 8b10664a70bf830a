#include "purchasing/order/order_rules.h"

#include "purchasing/order/received.h"

#include <set>

namespace tarvo::purchasing {
namespace {

using namespace st;

void total(Saving& saving)
{
    Document& order = saving.document;
    order.header.set(po.tamount, order.lines.sum([&](const Row& line) {
        return (line[pitem.tradeqty] * line[pitem.saleprice]).rounded(saving.settings.amountDecimals());
    }));
}

/// Of the lines of the latest date, that of the highest document number, then the last stored.
Decimal latest(const Reader& db, const NumberField& price, const DateField& date, const TextField& number,
               const Condition& lines)
{
    const auto line =
        db.first(Query{*price.table}.only({price}).where(lines).orderBy({date, number}).reversed());
    return line ? (*line)[price] : 0;
}

/// A line whose ship date alone has changed takes its receiving lines along, unless another line
/// still bears the key they name.
void moveReceivingsToNewShipDates(Saving& saving)
{
    if (!saving.stored)
        return;
    std::set<OrderLineKey> keys;
    for (const Row& line : saving.document.lines)
        keys.insert(keyOfOrderLine(line));
    for (const Row& former : saving.stored->lines) {
        const auto now = std::ranges::find(saving.document.lines, former.id(), &Row::id);
        if (now == saving.document.lines.end())
            continue;
        const OrderLineKey from = keyOfOrderLine(former);
        const OrderLineKey to = keyOfOrderLine(*now);
        if (from.pono != to.pono || from.goodno != to.goodno || from.shipdate == to.shipdate ||
            keys.contains(from))
            continue;
        saving.tx.setAll(ipitem.shipdate, to.shipdate,
                         ipitem.pono == from.pono && ipitem.goodno == from.goodno &&
                             ipitem.shipdate == from.shipdate);
        keys.insert(from); // Taken along once.
    }
}

/// The order's save never takes the received quantities from the screen: under each key of its
/// lines they are what the stored receivings hold.
void keepReceived(Saving& saving)
{
    moveReceivingsToNewShipDates(saving);
    std::set<OrderLineKey> keys;
    for (const Row& line : saving.document.lines)
        keys.insert(keyOfOrderLine(line));
    for (const OrderLineKey& key : keys)
        spreadReceived(saving.tx, key, receivedUnder(saving.tx, key));
}

} // namespace

DocumentRules orderRules()
{
    return {
        .header = &po_v,
        .lines = &pitem_v,
        .numbering = serialNumbers(series::orders),
        .closing = ClosingRule{po.datadate},
        .sourceTag = po.dts,
        .stamped = {po.datadate, po.supno},
        .required = {pitem.goodno, pitem.tradeqty},
        .complete = total,
        .onStore = keepReceived,
    };
}

Decimal defaultPrice(const Reader& db, const Settings& settings, const QString& goodno, const QString& supno,
                     const Decimal& exrate)
{
    if (settings.is(option::orderPrice, '0'))
        return db.getname(goodno, goods.goodno, goods.cost)
            .dividedBy(exrate.isZero() ? 1 : exrate, settings.priceDecimals());
    if (settings.is(option::orderPrice, '1'))
        return latest(db, pitem.saleprice, pitem.datadate, pitem.pono,
                      pitem.goodno == goodno && pitem.supno == supno);
    if (settings.is(option::orderPrice, '2'))
        return latest(db, ipitem.saleprice, ipitem.tradedate, ipitem.tradeno,
                      ipitem.goodno == goodno && ipitem.supno == supno);
    return 0;
}

} // namespace tarvo::purchasing
