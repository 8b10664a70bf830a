/*
 * Declares the builders of the user rights screen and its pick list.
 */
#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::admin {

RecordScreen userScreen();
PickList userPickList();

} // namespace tarvo::admin
