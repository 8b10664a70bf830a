#pragma once

#include "common/workstation.h"

namespace tarvo::adjust {

/// Opens a report or label layout in the designer and returns when the user closes it. `name` is
/// as print screens know it: "rpt\rpctm", or a bare "rppo" that is found along the search path.
/// A layout that does not exist opens blank and is made by the first save.
void designLayout(Workstation& ws, const QString& name);

/// Where the designer keeps that layout.
QString designedPath(Workstation& ws, const QString& name);

} // namespace tarvo::adjust
