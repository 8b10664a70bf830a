#pragma once

#include "common/document.h"

namespace tarvo::purchasing {

DocumentRules orderRules();

/// The unit price that a new order line proposes, by the rule that the settings choose; 0 for none.
Decimal defaultPrice(const Reader& db, const Settings& settings, const QString& goodno, const QString& supno,
                     const Decimal& exrate);

} // namespace tarvo::purchasing
