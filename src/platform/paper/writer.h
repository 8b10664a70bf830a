#pragma once

#include "platform/paper/chart.h"
#include "platform/paper/layout.h"
#include "platform/paper/row_scope.h"

namespace tarvo::paper {

/// What a layout is run against.
struct Job {
    const Rows& rows;
    NamedValues values = {};
    DateFormat dates = DateFormat::Taiwan;

    /// The decimals of the masks that have names, such as "amount".
    QMap<QString, int> decimals = {};
    Progress progress = {};
};

/// The most pages that a print-out may have.
inline constexpr int mostPages = 200'000;

/// How many labels one page of `layout` holds; 0 for a layout of no labels.
int labelsPerPage(const Layout& layout);

/// Lays a report out into pages; there is always at least one. Expressions also see the globals
/// of `script`. Throws Error when one fails.
Printout layOut(const Layout& layout, const Job& job, Script& script);

} // namespace tarvo::paper
