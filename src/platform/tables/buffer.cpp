#include "platform/tables/buffer.h"

namespace tarvo {
namespace {

bool isDerived(const Field& field, const Fields& derived)
{
    return field.role == Role::RunningFigure ||
           std::ranges::any_of(derived, [&](const Field& each) { return each.name == field.name; });
}

bool isChanged(const Row& input, const Row& opened, const Fields& derived)
{
    return std::ranges::any_of(input.fields(), [&](const Field& field) {
        return !isDerived(field, derived) && input.value(field) != opened.value(field);
    });
}

} // namespace

void keepRunningFigures(Row& row, const Row* stored)
{
    for (const Field& field : row.fields())
        if (field.role == Role::RunningFigure)
            row.setValue(field, stored ? stored->value(field) : field.blank());
}

Row mergeRow(const Row& input, const Row& opened, const Row& stored)
{
    Row merged = stored;
    for (const Field& field : input.fields())
        if (field.role != Role::RunningFigure && input.value(field) != opened.value(field))
            merged.setValue(field, input.value(field));
    return merged;
}

Rows mergeRows(const Rows& input, const Rows& opened, const Rows& stored, const Fields& derived)
{
    Rows merged(input.columns());
    for (const Row& row : input) {
        const Row* before = opened.find(row.id());
        if (!before) {
            merged.push_back(row);
            merged.back().setId(0);
            continue;
        }
        const Row* now = stored.find(row.id());
        if (now)
            merged.push_back(mergeRow(row, *before, *now));
        else if (isChanged(row, *before, derived))
            throw StorageError("此筆資料已被其他工作站刪除");
    }
    for (const Row& row : stored)
        if (!opened.find(row.id()))
            merged.push_back(row);
    return merged;
}

void writeChanges(Transaction& tx, Rows& rows, const Rows& stored)
{
    for (const Row& old : stored)
        if (!rows.find(old.id()))
            tx.remove(old);
    for (Row& row : rows) {
        const Row* old = stored.find(row.id());
        keepRunningFigures(row, old);
        if (old)
            tx.update(row, *old);
        else
            row = tx.insert(row);
    }
}

} // namespace tarvo
