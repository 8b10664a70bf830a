#pragma once

#include "framework/fields/screen.h"

namespace tarvo::masterdata {

/// Barcode labels for a range of goods, through the service that the barcode settings choose.
Screen barcodeLabelScreen();

} // namespace tarvo::masterdata
