#pragma once

#include "framework/fields/screen.h"
#include "framework/output/print_screen.h"
#include "platform/paper/layout.h"

/// What the label screens share: the chosen rows go into a count grid, where the user sets how
/// many labels each gets and may change its texts for this run, and then become one row a label.
namespace tarvo::masterdata {

/// The count grid.
struct CountGrid {
    QString name;
    QString caption;
    Items columns;
    FieldOf<Decimal> count;
    Field key; ///< A row left without it is dropped.

    /// Insert and delete, never copy.
    bool hasLineButtons = false;

    /// Runs on OK over the rows that have a key, and may refuse.
    std::function<void(const Rows&)> check = {};
};

/// Shows `rows` in the grid, with one blank row when there are none. Gives the rows as they were
/// confirmed, without those whose key is blank; nothing when the grid was cancelled.
std::optional<Rows> askCounts(Workstation& ws, const CountGrid& grid, Rows rows);

/// Refuses, before any label is built, a run of more labels than a print-out on the layout may
/// hold. Each row gives the whole part of its count, and none for a count below 1. `layout` is
/// read only for a run that could pass the limit.
void refuseTooManyLabels(const Rows& rows, const FieldOf<Decimal>& count,
                         const std::function<paper::Layout()>& layout);

/// Every row as often as the whole part of its count, with only the `carried` fields filled.
Rows oneRowPerLabel(const Rows& rows, const FieldOf<Decimal>& count, const Fields& carried);

/// The rows of `from` in the columns of `into`, taken by field name; texts are cut to fit.
Rows byFieldName(const Rows& from, const Table& into);

/// The choice of label paper. `continuous` is the layout for a label across continuous paper,
/// `sheet` the one for A4 sheets of two labels across.
Item paperChoice();
QString layoutForPaper(const Entry& e, const QString& continuous, const QString& sheet);
NamedValues paperValues(const Entry& e);

} // namespace tarvo::masterdata
