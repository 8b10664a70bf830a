#pragma once

#include "framework/forms/record_screen.h"
#include "framework/output/print_screen.h"

namespace tarvo::masterdata {

PickList goodsPickList();

/// The query dialog `goodsfmt` with its result list: the goods code to go to, blank for none.
std::optional<QString> findGoods(Workstation& ws);

BrowseList goodsBrowseList();
PrintScreen goodsPrintScreen();

} // namespace tarvo::masterdata
