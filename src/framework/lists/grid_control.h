#pragma once

#include "framework/fields/field_control.h"
#include "framework/lists/row_view.h"

namespace tarvo {

/// See grid(). Each column is a FieldControl whose editor lies over the current cell.
class GridControl : public Control {
public:
    GridControl(FormWindow& window, const Item& item);

    RowView& view() const { return *view_; }
    const std::vector<FieldControl*>& columns() const { return columns_; }

    /// The column whose cell the user is in, if any.
    FieldControl* enteredColumn() const { return entered_; }

    /// Whether there is a place below the last line that adds one.
    bool takesNewLines() const { return entry().acceptsInput() && !spec().hasFixedLines && isEnabled(); }

    void refresh() override;
    void reveal(const Control& child) override;
    bool canEnter() const override { return isVisible() && isEnabled(); }
    void enter(bool isBackwards) override;
    void leave() override;
    void abandon() override;
    void aimAtLastPlace() override { aimedAt_ = Cell{std::max(entry().lineIndex(), 0), column_}; }
    void takeFocus(bool selectsAll) override;
    bool keyPressed(QKeyEvent& key) override;
    bool mousePressed(QWidget& target, QMouseEvent& event) override;
    void rightClicked() override;

private:
    struct Cell {
        int line;
        int column;
        /// Where a move by the keyboard looks on along the line when the cell takes no input: +1
        /// onwards, −1 back; 0 stays on it, as a click or a request does.
        int onwards = 0;
    };

    /// Leaves the current cell and enters that one; the line after the last is added first.
    bool goTo(Cell cell);
    void enterCell(Cell cell);
    void leaveCell();

    /// Notes the current cell by its row in sight and its column, as the user leaves it.
    void rememberCell();
    /// The cell at the row and column in sight where the user last was.
    Cell rememberedCell() const;
    /// The first line in sight.
    int topLine() const;
    void placeEditor();
    bool hasEditor() const;
    void toggleCheck();

    /// Whether the keys that move along the current line stop in the column: it is shown and takes
    /// input, or no column of the line takes input (as while browsing), so that each shown one does.
    bool isStop(int column) const;
    /// The next stop in that direction; −1 when there is none.
    int columnAfter(int column, int step) const;
    bool advance(bool isByEnter);
    bool retreat();

    void insertLine();
    void deleteLine();
    void copyLine();
    void linesChanged(int currentLine);

    RowView* view_;
    std::vector<FieldControl*> columns_;
    FieldControl* entered_ = nullptr;
    int column_ = 0;
    std::optional<Cell> aimedAt_; ///< Where the user comes in, when not at the remembered cell.
    /// The last active cell, by its row among those in sight and its column; kept while the user is
    /// out of the grid, so that coming back in by the keyboard or a click beside the cells finds it.
    Cell activeInSight_{0, 0};
};

} // namespace tarvo
