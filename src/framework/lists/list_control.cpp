/*
 * Puts a list on a form and turns keys and clicks into moves of its current row. The rows and that
 * row live in a shared ListState, which the RowView reads through callbacks and the list's owner
 * reads for the chosen row. Moves and ticks change the state inside the window's perform(), and
 * refresh() carries the state back to the view.
 */
#include "framework/lists/list_control.h"

#include "framework/fields/form_window.h"
#include "framework/fields/look.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace tarvo {
namespace {

/// A column of a list has a caption and a value, but no widget of its own.
class ListColumn : public Control {
public:
    using Control::Control;
    // There is no widget to bring up to date; RowView reads the column's spec and caption itself.
    void refresh() override {}
};

} // namespace

ListControl::ListControl(FormWindow& window, const Item& item, std::shared_ptr<ListState> state)
    : Control(window, item), state_(std::move(state))
{
    std::vector<Control*> columns;
    for (const Item& column : spec().children)
        columns.push_back(&addChild(column.with([&](ItemSpec& s) {
            s.make = maker<ListColumn>();
            s.name = "Column" + QString::number(columns.size() + 1);
        })));
    // The callbacks look into state_ at each call, so a state that is assigned anew, as by a
    // browse list's sort, needs only a reload.
    view_ = new RowView(entry(), columns,
                        {.count = [this] { return state_->rows.count(); },
                         .at = [this](int row) { return &state_->rows.at(row); },
                         .hasMore = [this] { return state_->rows.hasMore(); },
                         .readRest = [this] { state_->rows.readRest(); }});
    setWidget(view_);
    if (spec().shownWidth > 0)
        view_->setFixedWidth(spec().shownWidth * look::byteWidth + 40);
}

void ListControl::refresh()
{
    Control::refresh();
    view_->markColumn(state_->sortedColumn, state_->coloursCurrentRow);
    view_->reload();
    // Making an index current can scroll the table sideways, so the user's horizontal position is
    // put back afterwards.
    const int scrolled = view_->horizontalScrollBar()->value();
    view_->setCurrentIndex(view_->model()->index(state_->current, std::max(state_->sortedColumn, 0)));
    view_->horizontalScrollBar()->setValue(scrolled);
    if (state_->current >= state_->rows.count())
        view_->scrollToBottom();
}

// Takes any row number and clamps it: of 150 rows with no more to read, 250 becomes 149 and -1
// becomes 0. In an empty list the result is 0, which equals the count and so means no current row.
void ListControl::goTo(int row)
{
    window().perform([&](Entry& e) {
        // The rest is read before the clamp, so that End and a step onto the last known row work
        // with the full count.
        if (row >= state_->rows.count() - 1)
            state_->rows.readRest();
        state_->current = std::max(0, std::min(row, state_->rows.count() - 1));
        for (const Rule& rule : spec().changeRules)
            rule(e);
    });
}

// Writes true where the tick is empty and false otherwise. Callers check first that state_->tick
// is set.
void ListControl::turnTick()
{
    window().perform([this](Entry&) {
        if (state_->current >= state_->rows.count())
            return;
        Row& row = state_->rows.inMemory(state_->current);
        row.setValue(*state_->tick, Value{row.value(*state_->tick).isEmpty()});
    });
}

bool ListControl::keyPressed(QKeyEvent& key)
{
    const int row = state_->current, page = std::max(view_->verticalScrollBar()->pageStep(), 1);
    QScrollBar& across = *view_->horizontalScrollBar();
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab is left to the caller; every other key counts as handled, even one without a case
        // here.
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (spec().action)
            window().perform(spec().action);
        break;
    case Qt::Key_Space:
        if (state_->tick)
            turnTick();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        goTo(row + (key.key() == Qt::Key_Up ? -1 : 1));
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        goTo(row + (key.key() == Qt::Key_PageUp ? -page : page));
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        goTo(key.key() == Qt::Key_Home ? 0 : std::numeric_limits<int>::max());
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A third of the visible width: a page step of 600 moves by 200.
        across.setValue(across.value() + across.pageStep() / (key.key() == Qt::Key_Left ? -3 : 3));
        break;
    }
    return true;
}

bool ListControl::mousePressed(QWidget& target, QMouseEvent& event)
{
    if (&target != view_->viewport())
        return false;
    const QModelIndex cell = view_->indexAt(event.pos());
    if (!window().moveTo(*this) || !cell.isValid())
        return true;
    // The row moves first, because the tick and the action both work on the current row.
    goTo(cell.row());
    // Only the press turns the tick, so the second click of a double click does not turn it back.
    if (state_->tick && cell.column() == 0 && event.type() == QEvent::MouseButtonPress)
        turnTick();
    else if (event.type() == QEvent::MouseButtonDblClick && spec().action)
        window().perform(spec().action);
    return true;
}

Item listOf(std::shared_ptr<ListState> state, Items columns, Rule choose)
{
    return Item{{.make = maker<ListControl>(std::move(state)),
                 .kind = "Showgrid",
                 .children = std::move(columns),
                 .action = std::move(choose)}};
}

} // namespace tarvo
