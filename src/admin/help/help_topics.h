#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::admin {

RecordScreen helpTopicScreen();
PickList helpTopicPickList();

} // namespace tarvo::admin
