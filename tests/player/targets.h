#pragma once

#include "framework/fields/button_control.h"
#include "framework/lists/grid_control.h"

namespace tarvo::test {

/// What a scenario calls a CONTROL: a field of a form, or a cell of a grid or list.
struct Target {
    Control* control;        ///< The field, or the cell's column.
    RowView* view = nullptr; ///< Set for a cell.
    int line = 0;
    int column = 0;

    FieldControl* field() const { return dynamic_cast<FieldControl*>(control); }
    GridControl* grid() const { return dynamic_cast<GridControl*>(control->parent()); }

    /// What it shows, with a date as 2024-03-05.
    QString shownText() const;
    FieldType type() const { return control->spec().field.type; }
};

/// Nothing and null when there is no such thing.
std::optional<Target> findTarget(FormWindow& window, const QString& name);
ButtonControl* findButton(FormWindow& window, const QString& name);

/// The first list or grid that is not hidden.
RowView* findRowView(FormWindow& window);

/// How many rows the view has, without the place that adds one.
int rowsIn(FormWindow& window, RowView& view);

/// A caption as scenarios write it: without blanks and access key.
QString plainCaption(QString caption);

} // namespace tarvo::test
