/*
 * Finds the control, cell, button or list that a scenario's name stands for. findTarget() tells
 * from the form of the name whether it means a cell, one end of a range or a plain control. The
 * searches by name first gather the controls that qualify, then let select() try tests on them,
 * the strictest first. The resulting Target knows how to read what the user sees.
 */
#include "player/targets.h"

#include "framework/fields/form_window.h"
#include "framework/lists/list_control.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace tarvo::test {
namespace {

using Test = std::function<bool(const Control&, const QString& name)>;

bool same(const QString& a, const QString& b)
{
    // An empty name matches nothing, or every control without a name would answer to it.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasCaption(const Control& control, const QString& name)
{
    // Both sides lose blanks and access keys, and the caption may end in a colon: "&Order no:"
    // becomes "Orderno:" and answers to "Order no".
    const QString caption = plainCaption(control.caption()), wanted = plainCaption(name);
    return !wanted.isEmpty() && (caption == wanted || caption == wanted + ':');
}

bool isNamed(const Control& control, const QString& name)
{
    // A field name must match in case here, and one on a control with a formula does not count, so
    // that the control without a formula wins. showsField(), tried later, accepts both.
    return (control.spec().field.name == name && !control.spec().formula) || hasCaption(control, name) ||
           same(control.name(), name);
}

bool showsField(const Control& control, const QString& name)
{
    // An option group without a caption goes by those of its options.
    const auto options =
        control.widget() ? control.widget()->findChildren<QRadioButton*>() : QList<QRadioButton*>{};
    return same(control.spec().field.name, name) || std::ranges::any_of(options, [&](const auto* option) {
               return plainCaption(option->text()) == name;
           });
}

/// The match that NAME or NAME#N means. Hidden controls count only where no other matches.
Control* select(const std::vector<Control*>& candidates, const QString& written,
                std::initializer_list<Test> tests)
{
    static const QRegularExpression numbered("^(.+)#([0-9]+)$");
    const auto match = numbered.match(written);
    const QString name = match.hasMatch() ? match.captured(1) : written;
    for (const Test& test : tests) {
        for (const bool countsHidden : {false, true}) {
            // The count starts anew in each pass, and the second pass counts visible and hidden
            // controls together. With two visible matches and a hidden one between them, NAME#2 is
            // the second visible one, and NAME#3 is the last of all three in window order. NAME#0
            // finds nothing.
            int ordinal = match.hasMatch() ? match.captured(2).toInt() : 1;
            for (Control* control : candidates)
                if ((countsHidden || control->isVisible()) && test(*control, name) && --ordinal == 0)
                    return control;
        }
    }
    return nullptr;
}

// Null for a control that is neither grid nor list, which the searches use to tell cells from
// fields.
RowView* viewOf(Control& control)
{
    if (auto* grid = dynamic_cast<GridControl*>(&control))
        return &grid->view();
    auto* list = dynamic_cast<ListControl*>(&control);
    return list ? &list->view() : nullptr;
}

std::vector<Control*> controlsThat(FormWindow& window, const std::function<bool(Control*)>& qualifies)
{
    std::vector<Control*> found;
    std::ranges::copy_if(window.controls(), std::back_inserter(found), qualifies);
    return found;
}

std::optional<Target> findCell(FormWindow& window, int line, const QString& name)
{
    const auto isColumn = [](Control* c) {
        return c->parent() && viewOf(*c->parent()) && !dynamic_cast<ButtonControl*>(c);
    };
    Control* column = select(controlsThat(window, isColumn), name, {isNamed, showsField});
    if (!column)
        return std::nullopt;
    // The position counts all children of the grid or list, including the buttons that the search
    // left out.
    const auto& columns = column->parent()->children();
    const auto position =
        std::ranges::find(columns, column, &std::unique_ptr<Control>::get) - columns.begin();
    return Target{column, viewOf(*column->parent()), line, int(position)};
}

std::optional<Target> findRangeEnd(FormWindow& window, const QString& name, bool isStart)
{
    // A range answers to its own name, to the caption of its first child, or to both captions
    // joined: "Ship" and "date" give "Shipdate". It must have at least one child.
    const Test isItsLabel = [](const Control& range, const QString& caption) {
        const Control& start = *range.children().front();
        return isNamed(range, caption) || hasCaption(start, caption) ||
               plainCaption(range.caption() + start.caption()) == caption;
    };
    Control* range =
        select(controlsThat(window, [](Control* c) { return c->spec().kind.startsWith("Pchoice"); }), name,
               {isItsLabel});
    if (!range)
        return std::nullopt;
    return Target{(isStart ? range->children().front() : range->children().back()).get()};
}

} // namespace

QString plainCaption(QString caption)
{
    // A bracketed access key goes with its letter, a bare & goes alone: "Save(&S)" gives "Save",
    // and "&Save as" gives "Saveas". The wide blank of Chinese text goes too.
    static const QRegularExpression dropped(R"(\(&.\)|[&\s\x{3000}])");
    return caption.remove(dropped);
}

std::optional<Target> findTarget(FormWindow& window, const QString& name)
{
    static const QRegularExpression cell("^([0-9]+)\\.(.+)$");
    if (const auto match = cell.match(name); match.hasMatch())
        return findCell(window, match.captured(1).toInt() - 1, match.captured(2));
    // Only the last part is cut off: "a.b.from" looks for the range "a.b".
    if (name.endsWith(".from") || name.endsWith(".to"))
        return findRangeEnd(window, name.section(u'.', 0, -2), name.endsWith(".from"));

    const auto isField = [](Control* c) { return dynamic_cast<FieldControl*>(c) && !viewOf(*c->parent()); };
    Control* control = select(controlsThat(window, isField), name, {isNamed, showsField});
    if (!control) {
        // Other controls with a widget are tried only when no field fits, so a field wins over a
        // label or button of the same name.
        const auto isOther = [](Control* c) { return c->parent() && c->widget() && !viewOf(*c->parent()); };
        control = select(controlsThat(window, isOther), name, {isNamed});
    }
    return control ? std::optional{Target{control}} : std::nullopt;
}

ButtonControl* findButton(FormWindow& window, const QString& name)
{
    // A button without a caption can be found by its tooltip.
    const Test isItsName = [](const Control& button, const QString& wanted) {
        return isNamed(button, wanted) || plainCaption(button.widget()->toolTip()) == plainCaption(wanted);
    };
    const auto isButton = [](Control* c) { return dynamic_cast<ButtonControl*>(c) != nullptr; };
    // The cast holds because only button controls were gathered, and null stays null.
    return static_cast<ButtonControl*>(select(controlsThat(window, isButton), name, {isItsName}));
}

RowView* findRowView(FormWindow& window)
{
    const auto views = controlsThat(window, [](Control* c) { return viewOf(*c) && c->isVisible(); });
    return views.empty() ? nullptr : viewOf(*views.front());
}

int rowsIn(FormWindow& window, RowView& view)
{
    // All rows must be read before they are counted. A grid's count comes from the entry's lines,
    // since its model may also count the place for a new row.
    view.readAll();
    const auto grids = controlsThat(
        window, [&](Control* c) { return dynamic_cast<GridControl*>(c) && viewOf(*c) == &view; });
    return grids.empty() ? view.model()->rowCount() : window.entry().lines().count();
}

QString Target::shownText() const
{
    QString text = control->caption();
    if (view)
        text = view->textAt(line, column);
    else if (const auto* box = field() ? qobject_cast<QLineEdit*>(field()->editor().widget()) : nullptr)
        text = box->displayText();
    else if (field())
        text = field()->editor().value().value_or(Value{}).toString();
    if (type() != FieldType::Date)
        return text;
    const DateFormat format = field() ? field()->format().dates : control->entry().settings().dateFormat();
    // Text that is no date, such as an empty or half-typed one, is returned as shown.
    const auto date = Date::parse(text, format);
    return date ? date->toIso() : text;
}

} // namespace tarvo::test
