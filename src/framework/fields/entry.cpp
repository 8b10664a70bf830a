/*
 * Finds where a field's value is kept and reads or writes it there: in the current line, in the
 * document's header or, failing both, in a map of its own. Reading looks in shown_ first, writing
 * does not. Requests to move the caret or to close are passed on to window_.
 */
#include "framework/fields/entry.h"

#include "framework/fields/form_window.h"

namespace tarvo {
namespace {

bool belongsTo(const Field& field, const SharedColumns& columns)
{
    // The name alone is not enough: a column of the same name from another table does not match.
    const int position = columns->find(field.name);
    return position >= 0 && columns->fields()[position].table == field.table;
}

} // namespace

Value Entry::value(const Field& field) const
{
    if (shown_ && belongsTo(field, shown_->columns()))
        return shown_->value(field);
    // Without lines a read gives the field's blank, whereas a write goes through line(), which
    // throws.
    if (belongsTo(field, lines().columns()))
        return lines().empty() ? field.blank() : lines()[lineIndex()].value(field);
    if (belongsTo(field, document_.header.columns()))
        return document_.header.value(field);
    const auto own = own_.find({field.table, field.name});
    return own == own_.end() ? field.blank() : own->second;
}

void Entry::setValue(const Field& field, const Value& value)
{
    const Value given = value.isMissing() ? field.blank() : value;
    if (belongsTo(field, lines().columns()))
        line().setValue(field, given);
    else if (belongsTo(field, document_.header.columns()))
        document_.header.setValue(field, given);
    else
        own_[{field.table, field.name}] = field.fit(given);
}

Row& Entry::line()
{
    if (lines().empty())
        throw Error("沒有明細資料");
    return lines()[lineIndex()];
}

void Entry::focus(const Field& field)
{
    if (window_)
        window_->requestFocus(field);
}

void Entry::focusAtEnd(const Field& field)
{
    if (window_)
        window_->requestFocus(field, true);
}

void Entry::close(bool isConfirmed)
{
    window_->finish(isConfirmed);
}

// On the copy, focus() and focusAtEnd() do nothing, and close() must not be called, as it needs
// window_.
Entry Entry::detached() const
{
    Entry copy = *this;
    copy.window_ = nullptr;
    return copy;
}

} // namespace tarvo
