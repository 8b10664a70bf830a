#pragma once

#include "framework/forms/record_screen.h"

/// What the import-cost sheet opens: its query dialog, pick lists, browse list and print screen.
namespace tarvo::importcost {

/// `incostsfmt`: a sheet by its small bill-of-lading number.
std::optional<QString> findSheet(Workstation& ws);

/// `lookincostbrs`
BrowseList sheetBrowseList();

/// `seekincost`, and `seekipsg`, which lists receivings by their small bill-of-lading numbers.
PickList sheetPickList();
PickList receivingPickList();

/// `pincost`, for the sheet on screen.
void printSheet(Workstation& ws, const Document& sheet, const Rights& rights);

} // namespace tarvo::importcost
