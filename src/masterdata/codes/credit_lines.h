#pragma once

#include "framework/forms/code_grid.h"
#include "framework/lists/lists.h"

namespace tarvo::masterdata {

/// The banks' credit lines for letters of credit. The used amount is kept by the payables.
CodeGrid creditLineScreen();
PickList creditLinePickList();

} // namespace tarvo::masterdata
