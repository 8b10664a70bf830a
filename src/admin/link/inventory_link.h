#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// Completes the switch to the inventory system's databases by deleting the local ones.
void delstck(Workstation& ws, const Opening& opening);

/// Deletes the local trade and account databases, with the files that older versions kept
/// beside them. Refuses unless the link is on and its folder is another that holds both.
void unlinkLocalDatabases(Workstation& ws);

} // namespace tarvo::admin
