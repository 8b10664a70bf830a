/*
 * Declares the pick lists, search dialog and browse list for orders.
 */
#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::purchasing {

PickList orderPickList();
PickList customerOrderPickList();
QueryDialog orderQuery();
BrowseList orderBrowseList();

} // namespace tarvo::purchasing
