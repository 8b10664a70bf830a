#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::purchasing {

PickList receivingPickList();
QueryDialog receivingQuery();
BrowseList receivingBrowseList();

/// The order lines that a receiving line may fulfil: of every supplier, fully received ones too.
PickList orderLinePickList();

} // namespace tarvo::purchasing
