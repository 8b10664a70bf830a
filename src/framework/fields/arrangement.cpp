/*
 * Arranges controls in lines, strips, groups and tabbed pages. The functions at the end only
 * describe: they build Items whose makers create the matching controls once there is a window.
 * Containers make their children through addChild() in their constructors and lay out the widgets
 * with Qt, so the tree of controls and that of widgets grow together. FormControl does the
 * aligning: it takes the children of a line into its own grid, with captions in even columns and
 * boxes, as a rule, in odd ones. Afterwards refresh() passes down the tree and brings captions,
 * visibility and tabs up to date.
 */
#include "framework/fields/arrangement.h"

#include "framework/fields/form_window.h"
#include "framework/fields/look.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <span>

namespace tarvo {
namespace {

constexpr int captionGap = 6;
// As a column span, -1 makes an item of a QGridLayout reach the right edge, however many columns
// other lines bring.
constexpr int toTheEnd = -1;
constexpr int lastRow = 99; ///< Takes the spare height while no line does.

// A container is judged by its layout, which sums up what is inside it, and a plain widget by its
// own size policy.
bool grows(const QWidget& widget, Qt::Orientation direction)
{
    return (widget.layout() ? widget.layout()->expandingDirections()
                            : widget.sizePolicy().expandingDirections())
        .testFlag(direction);
}

void addWithLabel(QBoxLayout& layout, const Control& control)
{
    if (control.label())
        layout.addWidget(control.label());
    // The stretch is 0 or 1, so only the widgets that can grow share the spare width.
    layout.addWidget(control.widget(), grows(*control.widget(), Qt::Horizontal));
}

/// Holds the items of a line, which the form around it places in its own grid.
class LineControl : public Control {
public:
    LineControl(FormWindow& window, const Item& item) : Control(window, item)
    {
        setWidget(new QWidget);
        // Takes no room: addLine() puts the children's widgets into the form's grid, and this
        // empty one merely stands for the line in the tree of controls.
        widget()->setFixedSize(0, 0);
        for (const Item& child : spec().children)
            addChild(child);
    }
};

// Sets its children side by side. A strip can have a caption of its own, which the form around it
// puts in the captions' column.
class StripControl : public Control {
public:
    StripControl(FormWindow& window, const Item& item, int spacing) : Control(window, item)
    {
        setWidget(new QWidget);
        addLabel();
        auto* layout = new QHBoxLayout(widget());
        layout->setContentsMargins({});
        layout->setSpacing(spacing);
        for (const Item& child : spec().children)
            addWithLabel(*layout, addChild(child));
        // Two tool buttons keep the given spacing; from three on they stand edge to edge.
        const auto isTool = [](const auto& child) { return qobject_cast<QToolButton*>(child->widget()); };
        if (std::ranges::count_if(children(), isTool) > 2) // A bar's buttons have room around them already.
            layout->setSpacing(0);
    }
};

// A frame around one form. It makes no label, because its caption is the title of the frame, set
// by refresh().
class GroupControl : public Control {
public:
    GroupControl(FormWindow& window, const Item& item) : Control(window, item), box_(new QGroupBox)
    {
        setWidget(box_);
        auto* layout = new QVBoxLayout(box_);
        layout->setContentsMargins(6, 4, 6, 4);
        // Only the first child is placed. Group wraps what it is given in one Form, so there is no
        // second.
        layout->addWidget(addChild(spec().children.front()).widget());
    }

    void refresh() override
    {
        Control::refresh();
        box_->setTitle(caption());
    }

private:
    QGroupBox* box_;
};

/// The page frame shows and hides its pages itself.
class PageControl : public FormControl {
public:
    using FormControl::FormControl;

    // Leaves out Control::refresh(), whose setVisible() would show pages that lie behind the
    // current tab. Whether a page can be reached is settled by its tab, in
    // PagesControl::refresh().
    void refresh() override
    {
        widget()->setEnabled(isEnabled());
        for (const auto& child : children())
            child->refresh();
    }
};

// Tab n belongs to children()[n], because the constructor adds both in the same order; refresh()
// relies on that.
class PagesControl : public Control {
public:
    PagesControl(FormWindow& window, const Item& item) : Control(window, item), tabs_(new QTabWidget)
    {
        setWidget(tabs_);
        for (const Item& page : spec().children) {
            QWidget* form = addChild(page).widget();
            form->setAutoFillBackground(true);
            tabs_->addTab(form, page.spec().caption);
        }
    }

    void refresh() override
    {
        Control::refresh();
        for (int page = 0; page < tabs_->count(); ++page) {
            tabs_->setTabText(page, children()[page]->caption());
            if (tabs_->isTabVisible(page) != children()[page]->isVisible())
                tabs_->setTabVisible(page, children()[page]->isVisible());
        }
    }

    // Turns this frame, then tells the containers around it, so a field on a page within a page
    // comes into view at both levels.
    void reveal(const Control& page) override
    {
        tabs_->setCurrentWidget(page.widget());
        Control::reveal(page);
    }

    bool mousePressed(QWidget& target, QMouseEvent& event) override
    {
        // A page is turned by its tab only once the field that the user is in has let them go.
        const bool isOnTabs = &target == tabs_->tabBar() || tabs_->tabBar()->isAncestorOf(&target);
        // True keeps the click from the tab bar, so the page stays when the current field refuses
        // to be left.
        if (isOnTabs && event.button() == Qt::LeftButton)
            return !window().leaveCurrent();
        return Control::mousePressed(target, event);
    }

private:
    QTabWidget* tabs_;
};

/// Something to look at: a caption, a picture, a rule or room.
class Ornament : public Control {
public:
    Ornament(FormWindow& window, const Item& item, const std::function<QWidget*()>& makeWidget)
        : Control(window, item)
    {
        setWidget(makeWidget());
        // Such a label wraps within shownWidth times byteWidth pixels. heightForWidth() needs the
        // text and the wrapping to be set first, and the size stays as the spec's caption made it,
        // whatever refresh() writes later.
        if (auto* words = qobject_cast<QLabel*>(widget()); words && spec().shownWidth > 0) {
            words->setWordWrap(true);
            words->setText(spec().caption);
            const int width = spec().shownWidth * look::byteWidth;
            words->setFixedSize(width, words->heightForWidth(width));
        }
    }

    void refresh() override
    {
        Control::refresh();
        // A picture is a QLabel as well, but setText() would wipe out its pixmap, so the kind
        // decides here and not the class of the widget.
        if (spec().kind == "Slabel")
            static_cast<QLabel*>(widget())->setText(caption());
    }
};

Item ornament(const char* kind, std::function<QWidget*()> makeWidget, const QString& caption = {})
{
    return Item{{.make = maker<Ornament>(makeWidget), .kind = kind, .caption = caption}};
}

Items pagesOf(std::initializer_list<Page> pages)
{
    Items items;
    for (const Page& page : pages)
        items.push_back(Item{{.make = maker<PageControl>(QMargins(6, 6, 6, 6)),
                              .name = "Page" + QString::number(items.size() + 1),
                              .caption = page.caption,
                              .children = {page.form}}});
    return items;
}

} // namespace

FormControl::FormControl(FormWindow& window, const Item& item, QMargins margins) : Control(window, item)
{
    setWidget(new QWidget);
    grid_ = new QGridLayout(widget());
    grid_->setContentsMargins(margins);
    grid_->setHorizontalSpacing(captionGap);
    grid_->setVerticalSpacing(look::gap);
    for (const Item& line : spec().children)
        addLine(line);
}

// Sorts the line into cells, each a caption with the boxes after it, and gives every cell two grid
// columns. With two captioned fields, the captions land in columns 0 and 2 and the boxes in 1 and
// 3, the last ones reaching the right edge. An item that is no Line makes a single cell.
Control& FormControl::addLine(const Item& item)
{
    Control& line = addChild(item);
    std::vector<std::vector<Control*>> cells;
    // The line's own widget goes under the form without joining a layout; the children's widgets
    // get their parent when the grid takes them.
    if (item.spec().isLine)
        line.widget()->setParent(widget());
    else
        cells.push_back({&line});
    for (const auto& child :
         item.spec().isLine ? std::span(line.children()) : std::span<const std::unique_ptr<Control>>()) {
        // A caption opens a new cell unless its item is marked isBeside. An item without a label
        // joins the cell before it, as a "..." button does after its field.
        if (cells.empty() || (child->label() && !child->spec().isBeside))
            cells.emplace_back();
        cells.back().push_back(child.get());
    }

    const int row = rows_++;
    int column = 0;
    for (const auto& cell : cells) {
        const Control& first = *cell.front();
        const bool isTall =
            std::ranges::any_of(cell, [](Control* c) { return grows(*c->widget(), Qt::Vertical); });
        // An item without a label starts in the captions' column if it spansLine(). A button does
        // not, and so lines up with the boxes.
        const bool startsAtCaption = !first.label() && first.spansLine();
        if (first.label()) {
            first.label()->setIndent(column > 0 ? captionGap : 0);
            grid_->addWidget(first.label(), row, column, Qt::AlignTop);
        }

        auto* boxes = new QHBoxLayout;
        boxes->setSpacing(captionGap);
        const bool isWide =
            std::ranges::any_of(cell, [](Control* c) { return grows(*c->widget(), Qt::Horizontal); });
        boxes->addWidget(first.widget(), grows(*first.widget(), Qt::Horizontal));
        for (const Control* other : std::span(cell).subspan(1))
            addWithLabel(*boxes, *other);
        // The stretch holds boxes that do not grow at the left, at their own width. An item alone
        // from the captions' column gets none, so that a separator can run across the form.
        if (!isWide && !(startsAtCaption && cell.size() == 1))
            boxes->addStretch();
        // In a cell that begins at column 2, an item starting at the caption covers columns 2 and
        // 3, and a captioned one column 3 alone. The last cell of the line takes all that is left
        // instead.
        grid_->addLayout(boxes, row, column + !startsAtCaption, 1,
                         &cell == &cells.back() ? toTheEnd : 1 + startsAtCaption);
        grid_->setColumnStretch(column + 1, 1);
        column += 2;

        // Beside a grid, a memo takes a smaller share of the spare height.
        const bool isMemo = std::ranges::all_of(cell, [](Control* c) { return c->spec().kind == "Textget"; });
        // Where a memo and a grid share a line, the larger share of 4 wins; on lines of their own
        // they divide the spare height 1 to 4.
        if (isTall)
            grid_->setRowStretch(row, std::max(grid_->rowStretch(row), isMemo ? 1 : 4));
        hasTallLine_ |= isTall;
    }
    // This is 1 while no line grows, which packs the lines at the top, and 0 once one does. The
    // flag is a member because lines can be added after construction.
    grid_->setRowStretch(lastRow, !hasTallLine_);
    return line;
}

// Appends the line at the bottom, then exchanges its grid row with the one above, row stretch
// included. The very first line has nothing to change places with.
Control& FormControl::addLineAboveLast(const Item& item)
{
    Control& added = addLine(item);
    const int last = rows_ - 1;
    if (last < 1)
        return added;
    // The grid cannot insert a row, so the new line and the one above it change places.
    struct Placed {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    std::vector<Placed> swapped;
    // Runs backwards because takeAt() closes the gap and so renumbers the items that come after.
    for (int at = grid_->count() - 1; at >= 0; --at) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid_->getItemPosition(at, &row, &column, &rows, &columns);
        if (row == last || row == last - 1)
            swapped.push_back({grid_->takeAt(at), row == last ? last - 1 : last, column, rows, columns});
    }
    // addItem() sets the alignment that it is given, so the item's own is handed back; otherwise
    // the captions would no longer keep to the top of their row.
    for (const Placed& each : swapped)
        grid_->addItem(each.item, each.row, each.column, each.rows, each.columns, each.item->alignment());
    const int stretch = grid_->rowStretch(last);
    grid_->setRowStretch(last, grid_->rowStretch(last - 1));
    grid_->setRowStretch(last - 1, stretch);
    return added;
}

Line::Line(Items items)
    : Item({.make = maker<LineControl>(), .kind = "Line", .children = std::move(items), .isLine = true})
{
}

Form::Form(Items lines)
    : Item({.make = maker<FormControl>(QMargins()), .kind = "Container", .children = std::move(lines)})
{
}

Strip::Strip(Items items)
    : Item({.make = maker<StripControl>(captionGap), .kind = "Container", .children = std::move(items)})
{
}

SideBySide::SideBySide(std::initializer_list<Item> forms)
    : Item({.make = maker<StripControl>(14), .kind = "Container", .children = forms})
{
}

Group::Group(const QString& caption, Item form)
    : Item({.make = maker<GroupControl>(), .kind = "Container", .caption = caption, .children = {Form{form}}})
{
}

Pages::Pages(std::initializer_list<Page> pages)
    : Item({.make = maker<PagesControl>(), .kind = "Stdpage", .children = pagesOf(pages)})
{
}

// Grows sideways, so that in a Strip it takes the spare width and pushes what follows it to the
// right.
Item spacer()
{
    return ornament("Shape", [] {
        auto* room = new QWidget;
        room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        return room;
    });
}

Item separator()
{
    return ornament("Shape", [] {
        auto* rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet("color: " + QColor(look::rule).name());
        return rule;
    });
}

Item label(const QString& caption)
{
    const auto makeLabel = [] {
        auto* words = new QLabel;
        // Keeps Qt from reading a caption with angle brackets as markup.
        words->setTextFormat(Qt::PlainText);
        return words;
    };
    return ornament("Slabel", makeLabel, caption);
}

Item picture(const QString& icon, int size)
{
    // Captures by value, because the lambda runs when a window makes the control, after picture()
    // has returned.
    return ornament("Image", [=] {
        auto* frame = new QLabel;
        frame->setPixmap(look::icon(icon).pixmap(size));
        frame->setAlignment(Qt::AlignCenter);
        // A picture that comes and goes keeps its room, so that nothing beside it moves and its
        // window never outgrows itself while a dialog is open over it.
        QSizePolicy keepsRoom = frame->sizePolicy();
        keepsRoom.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(keepsRoom);
        return frame;
    });
}

} // namespace tarvo
