#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::masterdata {

/// Footers: eight lines of text that a requisition takes into its notes.
RecordScreen footerScreen();
PickList footerPickList();

} // namespace tarvo::masterdata
