#pragma once

#include "common/workstation.h"
#include "platform/paper/row_scope.h"

namespace tarvo {

/// The spreadsheet export engine. While it lives, `script` has its routines (`eprint`, `listtitle`,
/// `listdata` and the rest) over `rows`, and `values` as globals. docs/exports.md is its contract.
class SpreadsheetExport {
public:
    SpreadsheetExport(Workstation& ws, Script& script, const Rows& rows, const NamedValues& values);
    ~SpreadsheetExport();

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace tarvo
