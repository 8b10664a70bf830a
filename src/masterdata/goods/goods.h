/*
 * Offers the goods item screen to the code that opens it.
 */
#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::masterdata {

RecordScreen goodsScreen();

} // namespace tarvo::masterdata
