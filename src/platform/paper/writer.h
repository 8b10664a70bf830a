#pragma once

#include "platform/paper/chart.h"
#include "platform/paper/layout.h"
#include "platform/paper/row_scope.h"

namespace tarvo::paper {

/// What a layout is run against. The print-out keeps it, to lay each page out again when it is asked for.
struct Job {
    std::shared_ptr<const Rows> rows;
    NamedValues values = {};
    DateFormat dates = DateFormat::Taiwan;

    /// The decimals of the masks that have names, such as "amount".
    QMap<QString, int> decimals = {};
    /// Told while the pages are counted, and only then.
    Progress progress = {};
    /// Runs each stretch of the layout's work: the count of its pages, and each page laid out again.
    std::function<void(const std::function<void()>& work)> within = {};
};

/// The most pages that a print-out may have.
inline constexpr int mostPages = 200'000;

/// How many labels one page of `layout` holds; 0 for a layout of no labels.
int labelsPerPage(const Layout& layout);

/// Lays a report out into pages; there is always at least one. Expressions also see the globals
/// of `script`. Throws Error when one fails.
///
/// The layout is run through once, or twice where a band besides the heading and the footer shows the
/// page total, to count the pages and to note where each begins; a page is then laid out again, from
/// where it begins, each time it is asked for.
Printout layOut(Layout layout, Job job, std::unique_ptr<Script> script);

} // namespace tarvo::paper
