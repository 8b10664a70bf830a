#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::payables {

/// Letters of credit, opened against the credit lines of banks.
RecordScreen letterOfCreditScreen();

PickList letterOfCreditPickList();
PickList lcNumberPickList();

} // namespace tarvo::payables
