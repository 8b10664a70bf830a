#pragma once

#include "platform/tables/database.h"
#include "schema/st.h"

namespace tarvo::purchasing {

/// What names an order line for the receivings: order number, goods and ship date. Several
/// lines of one order may share it.
struct OrderLineKey {
    QString pono;
    QString goodno;
    Date shipdate;

    friend bool operator==(const OrderLineKey&, const OrderLineKey&) = default;
    friend bool operator<(const OrderLineKey& a, const OrderLineKey& b)
    {
        return std::tie(a.pono, a.goodno, a.shipdate) < std::tie(b.pono, b.goodno, b.shipdate);
    }
};

OrderLineKey keyOfOrderLine(const Row& line);

/// Adds `quantity` to what the order lines under `key` have received. Nothing when there are none.
void addReceived(Transaction& tx, const OrderLineKey& key, const Decimal& quantity);

/// Shares `received` among the order lines under `key` in stored order: each line takes up to what
/// it ordered, and the last takes what is left over.
void spreadReceived(Transaction& tx, const OrderLineKey& key, const Decimal& received);

/// What the stored receiving lines under `key` hold.
Decimal receivedUnder(const Reader& db, const OrderLineKey& key);

} // namespace tarvo::purchasing
