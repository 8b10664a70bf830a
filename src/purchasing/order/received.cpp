/*
 * Keeps the received quantity on order lines in step with receivings. Receivings name only a key
 * that several order lines may share, so a quantity is never booked to one line: the total under
 * the key is shared out over all its lines again.
 */
#include "purchasing/order/received.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

Condition orderLinesUnder(const OrderLineKey& key)
{
    return pitem.pono == key.pono && pitem.goodno == key.goodno && pitem.shipdate == key.shipdate;
}

void spread(Transaction& tx, Rows& lines, Decimal received)
{
    // Lines ordering 10, 5 and 5 take 10, 5 and 2 of 17 received, and 10, 5 and 10 of 25, so the
    // sum stays exact.
    for (Row& line : lines) {
        const Row before = line;
        const bool isLast = &line == &lines.back();
        const Decimal taken = isLast ? received : std::clamp(received, Decimal{0}, line[pitem.tradeqty]);
        line.set(pitem.shipqty, taken);
        received = received - taken;
        // Unchanged lines are not written.
        if (line != before)
            tx.update(line, before);
    }
}

} // namespace

OrderLineKey keyOfOrderLine(const Row& line)
{
    return {line[pitem.pono], line[pitem.goodno], line[pitem.shipdate]};
}

void addReceived(Transaction& tx, const OrderLineKey& key, const Decimal& quantity)
{
    Rows lines = tx.select(Query{pitem}.where(orderLinesUnder(key)));
    if (!lines.empty())
        spread(tx, lines, lines.sum(pitem.shipqty) + quantity);
}

void spreadReceived(Transaction& tx, const OrderLineKey& key, const Decimal& received)
{
    Rows lines = tx.select(Query{pitem}.where(orderLinesUnder(key)));
    if (!lines.empty())
        spread(tx, lines, received);
}

Decimal receivedUnder(const Reader& db, const OrderLineKey& key)
{
    return db.sum(ipitem.tradeqty,
                  ipitem.pono == key.pono && ipitem.goodno == key.goodno && ipitem.shipdate == key.shipdate);
}

} // namespace tarvo::purchasing
