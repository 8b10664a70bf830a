/*
 * Keeps rows as plain lists of values whose meaning comes from a shared Columns, which maps each
 * field name to a position. Row looks up every field through that map, and Rows hands its own
 * layout to the rows it adds, so values and columns have to stay in step.
 */
#include "platform/tables/row.h"

#include "platform/tables/table.h"
#include "platform/values/error.h"

#include <algorithm>

namespace tarvo {
namespace {

const SharedColumns& noColumns()
{
    // A shared empty layout in place of a null pointer lets default rows answer find() and
    // fields() without a test.
    static const SharedColumns none = std::make_shared<Columns>();
    return none;
}

} // namespace

Columns::Columns(const Fields& fields, const Table* table) : table_(table)
{
    for (const Field& field : fields)
        add(field);
}

void Columns::add(const Field& field)
{
    // Tested before anything changes, so that a refused name leaves the map and the list in step.
    if (positions_.contains(field.name))
        throw Error("欄位名稱重複:" + field.name);
    // The size before the push is the new column's position: 0 for the first.
    positions_.insert(field.name, int(fields_.size()));
    fields_.push_back(field);
}

Row::Row() : columns_(noColumns()) {}

Row::Row(SharedColumns columns) : columns_(std::move(columns))
{
    values_.reserve(columns_->size());
    for (const Field& field : fields())
        values_.push_back(field.blank());
}

Row::Row(const Table& table) : Row(table.columns()) {}

// The values are taken as they are, without Field::fit(). There must be one for each column, in
// the same order, because value() indexes them without a range check.
Row::Row(SharedColumns columns, std::vector<Value> values, RowId id)
    : columns_(std::move(columns)), values_(std::move(values)), id_(id)
{
}

int Row::positionOf(const Field& field) const
{
    const int position = columns_->find(field.name);
    if (position < 0)
        throw Error("沒有此欄位:" + field.name);
    return position;
}

Row& Row::setValue(const Field& field, const Value& value)
{
    const int position = positionOf(field);
    // Fits to the row's own column, not to the caller's field, which may only share its name.
    values_[position] = fields()[position].fit(value);
    return *this;
}

Row& Row::copyMatching(const Row& source)
{
    const auto holdsText = [](const Field& f) {
        return f.type == FieldType::Text || f.type == FieldType::Memo;
    };
    for (const Field& field : fields()) {
        const int position = source.columns_->find(field.name);
        // A missing value does not overwrite what this row already holds.
        if (position < 0 || source.values_[position].isMissing())
            continue;
        const Field& other = source.fields()[position];
        // Text and memo count as one type here; setValue() then fits the text to the receiving
        // column. The row's id is not copied.
        if (other.type == field.type || (holdsText(other) && holdsText(field)))
            setValue(field, source.values_[position]);
    }
    return *this;
}

Rows::Rows() : columns_(noColumns()) {}

Rows::Rows(const Table& table) : Rows(table.columns()) {}

const Row* Rows::find(RowId id) const
{
    const auto found = std::ranges::find(*this, id, &Row::id);
    // Unsaved rows share the id 0, so it identifies none of them, even if the search met one.
    return id == 0 || found == end() ? nullptr : &*found;
}

Rows Rows::withColumns(const Fields& more) const
{
    Fields all = fields();
    all.insert(all.end(), more.begin(), more.end());
    // The table is passed on and the ids are kept, so the wider rows still refer to their stored
    // ones. A name already present makes Columns throw.
    Rows wider(std::make_shared<Columns>(all, columns_->table()));
    wider.reserve(size());
    for (const Row& row : *this) {
        std::vector<Value> values = row.values();
        for (const Field& field : more)
            values.push_back(field.blank());
        wider.emplace_back(wider.columns(), std::move(values), row.id());
    }
    return wider;
}

void Rows::sortBy(const Fields& fields)
{
    std::ranges::stable_sort(*this, [&](const Row& a, const Row& b) {
        // The first field that differs decides; later ones count only among equals.
        for (const Field& field : fields)
            if (const auto order = a.value(field) <=> b.value(field); std::is_neq(order))
                return std::is_lt(order);
        return false;
    });
}

void Rows::removeIf(const std::function<bool(const Row&)>& isUnwanted)
{
    std::erase_if(*this, isUnwanted);
}

Decimal Rows::sum(const FieldOf<Decimal>& field) const
{
    return sum([&](const Row& row) { return row[field]; });
}

Decimal Rows::sum(const std::function<Decimal(const Row&)>& termOf) const
{
    Decimal total;
    for (const Row& row : *this)
        total += termOf(row);
    return total;
}

} // namespace tarvo
