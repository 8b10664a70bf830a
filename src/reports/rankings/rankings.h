#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::reports {

/// One row for each key of `lines`, holding the sums of `saleprice` (the line amounts) and
/// `tradeqty`, largest amount first, ties by ascending key, numbered 1, 2, 3 … into `rank`.
/// Amounts of different currencies are added as they stand. A positive `shown` keeps that many
/// ranks, a negative one none.
Rows ranked(Rows lines, const FieldOf<QString>& key, const FieldOf<Decimal>& rank, int shown);

PrintScreen supplierRankingScreen();
PrintScreen goodsRankingScreen();

} // namespace tarvo::reports
