#pragma once

#include "common/document.h"

namespace tarvo::purchasing {

/// Serial numbers that never fall behind the stored ones of their prefix, or typed numbers.
Numbering requisitionNumbers();

DocumentRules requisitionRules();

/// The tax of a requisition, in whole units: 5% on a triplicate invoice, unless the settings let
/// the tax be typed and one was.
Decimal requisitionTax(const Settings& settings, const Decimal& subtotal, const Decimal& taxmark,
                       const Decimal& typed);

/// The sum of quantity × unit price over requisition lines, each rounded to the amount decimals.
Decimal requisitionSubtotal(const Settings& settings, const Rows& lines);

} // namespace tarvo::purchasing
