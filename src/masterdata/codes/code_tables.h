#pragma once

#include "framework/forms/code_grid.h"

namespace tarvo::masterdata {

CodeGrid currencyScreen();

} // namespace tarvo::masterdata
