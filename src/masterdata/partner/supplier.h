#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::masterdata {

RecordScreen supplierScreen();
PickList supplierPickList();

} // namespace tarvo::masterdata
