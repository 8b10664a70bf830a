/*
 * Lets the user move through the entry's lines cell by cell and edit them, with one field control
 * per column laid over the current cell of a row view. Keys, clicks and requests from the window
 * are turned into a target cell for goTo(), which leaves the old cell and enters the new one
 * inside the window's perform(). If the grid is not the current control, the target waits in
 * aimedAt_ until enter() takes it up. The line buttons change the rows directly and then pass
 * through linesChanged(), which runs the screen's rule and enters the line again.
 */
#include "framework/lists/grid_control.h"

#include "framework/fields/button_control.h"
#include "framework/fields/form_window.h"
#include "framework/lists/grid.h"
#include "platform/tables/buffer.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace tarvo {

GridControl::GridControl(FormWindow& window, const Item& item) : Control(window, item)
{
    // The columns become children before the buttons do, and keyPressed() counts on that order. An
    // item that does not make a FieldControl ends in std::bad_cast.
    for (const Item& column : spec().children) {
        const QString name = "Column" + QString::number(columns_.size() + 1);
        columns_.push_back(&dynamic_cast<FieldControl&>(addChild(column.named(name))));
    }
    // While new lines are taken, the view has one row more than there are lines, and that row has
    // no data. Three lines give four rows, and at(3) is null.
    view_ = new RowView(
        entry(), {columns_.begin(), columns_.end()},
        {.count = [this] { return entry().lines().count() + takesNewLines(); },
         .at =
             [this](int line) { return line < entry().lines().count() ? &entry().lines()[line] : nullptr; }});
    view_->onCellsMoved = [this] { placeEditor(); };
    // With the viewport as parent, an editor can be placed by the view's own cell rectangles and
    // is clipped to the cells.
    for (FieldControl* column : columns_) {
        column->widget()->setParent(view_->viewport());
        column->placeInGrid();
    }

    setWidget(new QWidget);
    auto* layout = new QHBoxLayout(widget());
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(view_);
    if (!spec().hasLineButtons)
        return;
    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](const char* name, const char* icon, const char* tip,
                               void (GridControl::*act)()) {
        // The member pointer is captured by value, because the rule outlives this call of the
        // lambda.
        const Item button = barButton(name, "", icon, [=, this](Entry&) { (this->*act)(); });
        buttons->addWidget(addChild(button.tip(tip).whileEditing()).widget());
    };
    addButton("Scmdbtn1", "insert_line", "插入一行", &GridControl::insertLine);
    addButton("Scmdbtn2", "delete_line", "刪除一行", &GridControl::deleteLine);
    if (spec().hasCopyButton)
        addButton("Scmdbtn3", "copy_line", "覆製一行", &GridControl::copyLine);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void GridControl::refresh()
{
    // Without lines there is no cell to be in, so the entered one is given up without running its
    // leave step.
    if (entered_ && entry().lines().empty())
        abandon();
    Control::refresh();
    view_->reload();
    view_->setCurrentIndex(view_->model()->index(entry().lineIndex(), column_));
    // Comes last, since the cell's rectangle depends on the rows just reloaded.
    placeEditor();
}

// A choice, such as a check box, gets no editor over its cell; toggleCheck() changes it while the
// view keeps the focus.
bool GridControl::hasEditor() const
{
    return entered_ && entered_->takesInput() && !entered_->editor().isChoice();
}

void GridControl::placeEditor()
{
    for (FieldControl* column : columns_)
        if (column != entered_ || !hasEditor())
            column->widget()->hide();
    if (!hasEditor())
        return;
    entered_->widget()->setGeometry(view_->visualRect(view_->model()->index(entry().lineIndex(), column_)));
    entered_->widget()->show();
}

void GridControl::reveal(const Control& child)
{
    // If the user is outside the grid, the cell is merely noted for enter(). A child that is not a
    // column, such as a line button, sets no target.
    if (const auto column = std::ranges::find(columns_, &child); column != columns_.end()) {
        const Cell cell{std::max(entry().lineIndex(), 0), int(column - columns_.begin())};
        if (window().current() == this)
            goTo(cell);
        else
            aimedAt_ = cell;
    }
    Control::reveal(child);
}

void GridControl::enter(bool /*isBackwards*/)
{
    runRules(spec().enterRules);
    // Taking the target also clears it, so the next entry without a request returns to the
    // remembered cell.
    enterCell(std::exchange(aimedAt_, std::nullopt).value_or(rememberedCell()));
}

int GridControl::topLine() const
{
    return std::max(view_->rowAt(0), 0);
}

void GridControl::rememberCell()
{
    activeInSight_ = {std::max(entry().lineIndex() - topLine(), 0), column_};
}

GridControl::Cell GridControl::rememberedCell() const
{
    const int lastLine = std::max(entry().lines().count() - 1, 0);
    return {std::min(topLine() + activeInSight_.line, lastLine), activeInSight_.column, 1};
}

// A line past the end adds a single line, however far past it lies, and the index is then cut to
// the last line. Coming into an empty grid that takes new lines thus creates its first one; if it
// takes none, no cell is entered.
void GridControl::enterCell(Cell cell)
{
    Rows& lines = entry().lines();
    if (cell.line >= lines.count() && takesNewLines())
        lines.add();
    entry().goToLine(std::min(cell.line, lines.count() - 1));
    if (lines.empty())
        return;
    // Which columns take input may depend on the line, so the stop is sought on the line entered.
    const bool isOff = cell.column < 0 || cell.column >= int(columns_.size()) || !isStop(cell.column);
    // Column −1 with +1 finds the first stop, and the column count with −1 the last. If nothing
    // lies that way, the search turns round: from column 3 with stops at 0 and 1 only, going
    // onwards finds none and going back finds 1.
    if (cell.onwards != 0 && isOff) {
        const int ahead = columnAfter(cell.column, cell.onwards);
        cell.column = ahead >= 0 ? ahead : columnAfter(cell.column, -cell.onwards);
    }
    if (cell.column < 0)
        return;
    entered_ = columns_[column_ = cell.column];
    entered_->enter(false);
}

void GridControl::leaveCell()
{
    if (!entered_)
        return;
    // Remembered while the line and column are still the old ones. entered_ is cleared only after
    // leave() has returned, so an exception there keeps the user in the cell.
    rememberCell();
    entered_->leave();
    entered_ = nullptr;
}

void GridControl::leave()
{
    // The cell is left before the grid's own leave rules run, the reverse of the order in enter().
    leaveCell();
    runRules(spec().leaveRules);
}

void GridControl::abandon()
{
    if (FieldControl* column = std::exchange(entered_, nullptr)) {
        rememberCell();
        column->abandon();
    }
}

// Returns whether the user has arrived. The cell already entered counts as reached without being
// left, so its rules do not run again.
bool GridControl::goTo(Cell cell)
{
    if (window().current() != this) {
        aimedAt_ = cell;
        const bool isIn = window().moveTo(*this);
        // The move may fail before enter() takes the target, and a stale one would misdirect the
        // next entry.
        aimedAt_.reset();
        return isIn;
    }
    if (entered_ && cell.line == entry().lineIndex() && cell.column == column_)
        return true;
    const bool hasMoved = window().perform([&](Entry&) {
        leaveCell();
        enterCell(cell);
    });
    // The focus is set after a failed move too, which puts it back into the cell that is still
    // entered.
    takeFocus(true);
    return hasMoved;
}

void GridControl::takeFocus(bool selectsAll)
{
    if (hasEditor())
        entered_->takeFocus(selectsAll);
    else
        view_->setFocus();
}

bool GridControl::isStop(int column) const
{
    const FieldControl& cell = *columns_[column];
    return cell.isVisible() &&
           (cell.takesInput() || std::ranges::none_of(columns_, &FieldControl::takesInput));
}

int GridControl::columnAfter(int column, int step) const
{
    // Steps before it tests, so −1 and the column count are valid starting points.
    for (column += step; column >= 0 && column < int(columns_.size()); column += step)
        if (isStop(column))
            return column;
    return -1;
}

// Tries the next stop on the line, then the line below; false means that the grid has nowhere
// further to go. Tab goes down only to an existing line, while Enter may add one if the first stop
// of the current line is filled. An attempted move returns true even if it is refused, so the key
// is not used twice.
bool GridControl::advance(bool isByEnter)
{
    const int line = entry().lineIndex(), next = columnAfter(column_, 1), first = columnAfter(-1, 1);
    const bool hasLineBelow = line + 1 < entry().lines().count();
    // Enter on a line that is still blank is the way out, so that it does not add lines without end.
    const bool addsLine = isByEnter && takesNewLines() && line >= 0 && first >= 0 &&
                          !columns_[first]->spec().valueIn(entry()).isEmpty();
    if (isByEnter && entered_ && entered_->spec().enterGoesDown && takesNewLines())
        goTo({line + 1, column_});
    else if (next >= 0 && line >= 0)
        goTo({line, next});
    else if (hasLineBelow || addsLine)
        goTo({line + 1, -1, 1});
    else
        return false;
    return true;
}

// From the first stop of a line it goes to the last stop of the line above; on the first line it
// gives up.
bool GridControl::retreat()
{
    const int line = entry().lineIndex(), previous = columnAfter(column_, -1);
    if (previous >= 0 && line >= 0)
        goTo({line, previous});
    else if (line > 0)
        goTo({line - 1, int(columns_.size()), -1});
    else
        return false;
    return true;
}

void GridControl::toggleCheck()
{
    if (!entered_ || !entered_->takesInput() || !entered_->editor().isChoice())
        return;
    Editor& box = entered_->editor();
    // An empty value stands for unchecked, so the box is shown checked exactly when the value is
    // empty. onEdited() then has to be called, as show() was not an input by the user.
    box.show(entered_->spec().valueIn(entry()).isEmpty());
    box.onEdited();
}

bool GridControl::keyPressed(QKeyEvent& key)
{
    const bool hasControl = key.modifiers() & Qt::ControlModifier;
    const int line = entry().lineIndex(), lastLine = entry().lines().count() - 1;
    // The buttons follow the columns among the children in the order they were added: with four
    // columns, Ctrl+Delete presses child 5.
    if (hasControl && spec().hasLineButtons &&
        (key.key() == Qt::Key_N || key.key() == Qt::Key_Delete || key.key() == Qt::Key_D)) {
        const int button = key.key() == Qt::Key_N ? 0 : key.key() == Qt::Key_Delete ? 1 : 2;
        static_cast<ButtonControl&>(*children()[columns_.size() + button]).press();
        return true;
    }
    // The editor is asked before the grid, so that it can keep keys such as the arrows for moving
    // within its text.
    if (hasEditor() && (entered_->keyPressed(key) || entered_->editor().wants(key)))
        return true;

    constexpr int pageLines = 10;
    switch (key.key()) {
    case Qt::Key_Tab:
        return advance(false);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return advance(true);
    case Qt::Key_Backtab:
        return retreat();
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (const int column = columnAfter(column_, key.key() == Qt::Key_Left ? -1 : 1); column >= 0)
            goTo({line, column});
        return true;
    case Qt::Key_Down:
        goTo({std::min(line + 1, lastLine + takesNewLines()), column_});
        return true;
    case Qt::Key_Up:
        goTo({std::max(line - 1, 0), column_});
        return true;
    case Qt::Key_PageDown:
        goTo({std::min(line + pageLines, lastLine), column_});
        return true;
    case Qt::Key_PageUp:
        goTo({std::max(line - pageLines, 0), column_});
        return true;
    case Qt::Key_Menu:
        return false;
    case Qt::Key_Space:
        toggleCheck();
        break;
    }
    return !hasEditor(); // The view itself must not move its current cell.
}

bool GridControl::mousePressed(QWidget& target, QMouseEvent& event)
{
    const bool isOnCells = view_->viewport()->isAncestorOf(&target) || &target == view_->viewport();
    if (!isOnCells && event.button() != Qt::LeftButton)
        return false;
    // The click may land on an editor lying over the cells, so its position is converted to the
    // viewport before the cell is looked up.
    const QPoint at = isOnCells ? target.mapTo(view_->viewport(), event.pos()) : QPoint();
    const QModelIndex index = isOnCells ? view_->indexAt(at) : QModelIndex();
    if (!isOnCells || !index.isValid()) {
        // Only a click on a cell goes to that cell; one beside the cells comes in where the user was.
        window().moveTo(*this);
        return true;
    }
    // A click toggles a check only within 11 pixels of the cell's centre, measured across;
    // elsewhere in the cell it just goes there.
    const bool isNearMiddle = std::abs(at.x() - view_->visualRect(index).center().x()) < 12;
    if (!goTo({index.row(), index.column()}) || !entered_)
        return true;

    if (event.button() == Qt::RightButton)
        rightClicked();
    else if (isNearMiddle)
        toggleCheck();
    if (event.type() == QEvent::MouseButtonDblClick && hasEditor())
        entered_->mousePressed(target, event);
    return true;
}

void GridControl::rightClicked()
{
    if (entered_)
        entered_->rightClicked();
}

void GridControl::insertLine()
{
    Rows& lines = entry().lines();
    // In a grid without a current line the index is −1, so the new line goes in at 0.
    const int at = entry().lineIndex() + 1;
    lines.insert(lines.begin() + at, Row{lines.columns()});
    renumber(lines);
    linesChanged(at);
}

void GridControl::deleteLine()
{
    Rows& lines = entry().lines();
    const int at = entry().lineIndex();
    if (at < 0)
        return;
    lines.erase(lines.begin() + at);
    if (entry().settings().is(option::renumberAfterDelete, '0'))
        renumber(lines);
    // The line above becomes current before the rule runs. linesChanged() sets it once more, in
    // case the rule has moved it.
    entry().goToLine(at - 1);
    if (spec().lineDeletedRule)
        spec().lineDeletedRule(entry());
    linesChanged(at - 1);
}

void GridControl::copyLine()
{
    Rows& lines = entry().lines();
    if (lines.empty())
        return;
    // A copy by value, since adding to the rows may move them in memory. It goes to the end of the
    // lines, not below the current one.
    Row copy = entry().line();
    copy.setId(0);
    keepRunningFigures(copy, nullptr);
    for (const Field& field : copy.fields())
        if (field.type == FieldType::Memo)
            copy.setValue(field, "");
    lines.push_back(copy);
    renumber(lines);
    // The copy is made current first, so that the copy rule works on it and not on its source.
    entry().goToLine(lines.count() - 1);
    if (spec().copyRule)
        spec().copyRule(entry());
    linesChanged(lines.count() - 1);
}

void GridControl::linesChanged(int currentLine)
{
    entry().goToLine(currentLine);
    if (spec().linesChangedRule)
        spec().linesChangedRule(entry());
    // Column −1 never equals the current column, so goTo() does not take the cell for one already
    // reached and enters the line anew at its first stop.
    if (!entry().lines().empty())
        goTo({entry().lineIndex(), -1, 1});
}

Item grid(Items columns)
{
    return Item{{.make = maker<GridControl>(), .kind = "Xbrowse", .children = std::move(columns)}};
}

} // namespace tarvo
