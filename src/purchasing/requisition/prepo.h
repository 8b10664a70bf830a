/*
 * Offers the requisition entry screen as a description returned by value.
 */
#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::purchasing {

RecordScreen requisitionScreen();

} // namespace tarvo::purchasing
