#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::payables {

/// L/C write-offs: they release the letter's credit line and take up the loan bank's.
RecordScreen lcWriteOffScreen();
PickList lcWriteOffPickList();

} // namespace tarvo::payables
