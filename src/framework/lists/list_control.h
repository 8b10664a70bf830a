#pragma once

#include "framework/lists/paged_rows.h"
#include "framework/lists/row_view.h"

namespace tarvo {

/// What a list shows, and the row that the user is on. Its owner keeps it for as long as the window.
struct ListState {
    PagedRows rows;
    int current = 0; ///< At or beyond the count when no row is current.
    int sortedColumn = -1;
    bool coloursCurrentRow = true; ///< When no column is sorted.

    /// Of a tick list: the logical column that the space bar, or a click on the first column,
    /// turns over on the current row. The rows are then in memory.
    std::optional<Field> tick;

    /// Blank when no row is current.
    Row currentRow() { return current < rows.count() ? rows.at(current) : rows.blank(); }
};

/// A read-only list as an item. Enter or a double click runs `choose`; moving to another row runs
/// the item's onChange rules.
Item listOf(std::shared_ptr<ListState> state, Items columns, Rule choose);

class ListControl : public Control {
public:
    ListControl(FormWindow& window, const Item& item, std::shared_ptr<ListState> state);

    RowView& view() const { return *view_; }

    void refresh() override;
    bool canEnter() const override { return isVisible() && isEnabled(); }
    bool keyPressed(QKeyEvent& key) override;
    bool mousePressed(QWidget& target, QMouseEvent& event) override;

private:
    void goTo(int row);
    void turnTick();

    std::shared_ptr<ListState> state_;
    RowView* view_;
};

} // namespace tarvo
