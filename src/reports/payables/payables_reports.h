#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::reports {

/// Letters of credit by opening bank and opening date, under either of their two captions.
PrintScreen lettersOfCreditScreen(const QString& name, const QString& caption);

/// One row for each write-off and the receiving that it covers.
PrintScreen lcWriteOffsScreen();
PrintScreen daWriteOffsScreen();
PrintScreen dpWriteOffsScreen();
PrintScreen ttWriteOffsScreen();

} // namespace tarvo::reports
