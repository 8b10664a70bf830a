#pragma once

#include "common/document.h"

namespace tarvo::purchasing {

/// How receivings are numbered: by the counter, typed, by day or by month.
Numbering receivingNumbers();

/// Whether receivings are numbered by their day or month.
bool numbersByDate(const Settings& settings);

/// What the screen's tax box holds at the save, in the amount decimals. A stored receiving shows
/// in the box the tax that its total holds (see heldTax()), so a box that still holds that was
/// left alone: where the tax is typed, the save then keeps the tax that the total holds when it
/// is stored, whatever else changed.
using TaxBox = std::function<Decimal()>;

DocumentRules receivingRules(TaxBox taxBox = {});

/// Moves what the receiving's lines hold into goods stock, the order lines and the stock of its
/// warehouse, or takes it back with `sign` −1. The last receipt date only moves forward.
void postReceiving(Transaction& tx, const Document& receiving, int sign);

/// The tax on `subtotal` for the tax class `taxmark` (1 triplicate, 2 duplicate, 3 zero-rated):
/// 5% on a triplicate invoice, unless the settings let the tax be typed and one was.
Decimal taxFor(const Settings& settings, const Decimal& subtotal, const Decimal& taxmark,
               const Decimal& typed);

/// The tax that the receiving's total holds, `tamount` − `amount`, in the amount decimals; `tax`
/// holds it whole.
Decimal heldTax(const Settings& settings, const Row& header);

/// What `rate` percent of `subtotal` comes to, in the amount decimals.
Decimal taxAtRate(const Settings& settings, const Decimal& subtotal, const Decimal& rate);

/// Sum of quantity × unit price over the lines, each rounded to the amount decimals.
Decimal roundedSubtotal(const Settings& settings, const Rows& lines);

} // namespace tarvo::purchasing
