#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::purchasing {

/// The supplier inquiry file: one per supplier, with the goods it has quoted.
RecordScreen inquiryScreen();

} // namespace tarvo::purchasing
