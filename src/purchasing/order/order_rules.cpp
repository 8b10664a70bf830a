#include "purchasing/order/order_rules.h"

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

Decimal latest(const Reader& db, const NumberField& price, const DateField& date, const Condition& lines)
{
    const auto line = db.first(Query{*price.table}.only({price}).where(lines).orderBy({date}).reversed());
    return line ? (*line)[price] : 0;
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
    };
}

Decimal defaultPrice(const Reader& db, const Settings& settings, const QString& goodno, const QString& supno,
                     const Decimal& exrate)
{
    if (settings.is(option::orderPrice, '0'))
        return db.getname(goodno, goods.goodno, goods.cost)
            .dividedBy(exrate.isZero() ? 1 : exrate, settings.priceDecimals());
    if (settings.is(option::orderPrice, '1'))
        return latest(db, pitem.saleprice, pitem.datadate, pitem.goodno == goodno && pitem.supno == supno);
    if (settings.is(option::orderPrice, '2'))
        return latest(db, ipitem.saleprice, ipitem.tradedate,
                      ipitem.goodno == goodno && ipitem.supno == supno);
    return 0;
}

} // namespace tarvo::purchasing
