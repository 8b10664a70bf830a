#pragma once

#include "common/document.h"
#include "common/rights.h"

namespace tarvo::purchasing {

/// "ppo": the order as the purchase-order screen shows it, in English for the supplier.
void printOrder(Workstation& ws, const Document& order, const Rights& rights);

/// "pinput": the receiving as its screen shows it, ten rows a page.
void printReceiving(Workstation& ws, const Document& receiving, const Rights& rights);

/// "pprepo": the stored requisition of that number.
void printRequisition(Workstation& ws, const Document& requisition, const Rights& rights);

/// "psquot": the stored inquiry file of a supplier, which the user may change.
void printInquiry(Workstation& ws, const Document& file, const Rights& rights);

/// Fills report rows to a multiple of ten: a marker row, then blank rows.
void fillToTens(Rows& rows, const Field& marked);

} // namespace tarvo::purchasing
