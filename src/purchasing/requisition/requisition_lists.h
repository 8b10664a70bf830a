/*
 * Declares the lists and the query dialog through which requisitions are found.
 */
#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::purchasing {

PickList requisitionPickList();
QueryDialog requisitionQuery();
BrowseList requisitionBrowseList();

} // namespace tarvo::purchasing
