#pragma once

#include "framework/fields/item.h"
#include "framework/output/print_screen.h"
#include "platform/values/text.h"

/// What the period reports share: how they read, and the reworking that several of them do.
namespace tarvo::reports {

inline constexpr auto noRowsInPeriod = "S無此期間列印資料!";

/// The rows of `query`, read from all three files as they stood at one moment.
Rows selectRows(const Reader& db, const Query& query);

/// A receiving's tax stands on its last listed row, and the rows before it carry 0, so that it
/// counts once. The rows come one receiving after the other.
void taxOnLastLine(Rows& rows);

/// Each row's `unit` becomes that of its goods in the master as it is now, blank for goods that
/// are no longer on file.
void unitFromGoods(const Reader& db, Rows& rows);

/// A report whose rows are `rows`, with the selection fields as named values.
Report reportOf(const QString& layout, Rows rows, const Entry& e, const Fields& selection);

} // namespace tarvo::reports
