/*
 * Declares the entry grids and pick lists for the small code tables of the master data.
 */
#pragma once

#include "framework/forms/code_grid.h"
#include "framework/lists/lists.h"

namespace tarvo::masterdata {

CodeGrid salesScreen();
CodeGrid stockScreen();
CodeGrid kindScreen();
CodeGrid accountScreen();
CodeGrid currencyScreen();

PickList salesPickList();
PickList stockPickList();

} // namespace tarvo::masterdata
