#pragma once

#include "common/catalogue.h"

namespace tarvo {

/// The help window over the topics of `helpqv`, at the topic that the opening names, if any.
void openHelp(Workstation& ws, const Opening& opening);

} // namespace tarvo
