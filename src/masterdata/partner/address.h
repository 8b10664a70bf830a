#pragma once

#include "framework/fields/screen.h"

namespace tarvo::masterdata {

/// The address input dialog. Gives the postal code without blanks and the composed address, or
/// an empty text when it is cancelled.
QString askAddress(Workstation& ws);

/// The node pick list over `nodes` of the address tree. Gives the chosen node, a blank one when
/// the list is confirmed empty, and nothing when it is cancelled.
std::optional<Row> seekcity1(Workstation& ws, Rows nodes);

/// The "..." button beside an address field: appends what the address dialog composes.
Item addressButton(const FieldOf<QString>& address);

} // namespace tarvo::masterdata
