#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::payables {

/// D/A and D/P write-offs, twins that differ in the redemption or prepayment they record; and
/// the T/T write-offs, which keep no loan.
RecordScreen daWriteOffScreen();
RecordScreen dpWriteOffScreen();
RecordScreen ttWriteOffScreen();
PickList daWriteOffPickList();
PickList dpWriteOffPickList();
PickList ttWriteOffPickList();

} // namespace tarvo::payables
