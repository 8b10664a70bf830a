#pragma once

#include "schema/ck.h"
#include "schema/ip.h"
#include "schema/st.h"

namespace tarvo {

/// In the order in which every workstation attaches them.
inline constexpr const DatabaseDefinition* databaseDefinitions[] = {&st::definition, &ip::definition,
                                                                    &ck::definition};

/// A table or a field by the name that a script or a file gives it, in any letter case.
/// Both throw Error when there is none.
const Table& tableNamed(const QString& name);
const Field& fieldNamed(const Table& table, const QString& name);

} // namespace tarvo
