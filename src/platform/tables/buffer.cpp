#include "platform/tables/buffer.h"

#include <list>
#include <unordered_map>
#include <unordered_set>

namespace tarvo {
namespace {

bool isDerived(const Field& field, const Fields& derived)
{
    return field.role == Role::RunningFigure ||
           std::ranges::any_of(derived, [&](const Field& each) { return each.name == field.name; });
}

/// The identities of the longest run of the user's rows that kept the order in which he opened
/// them: the rows that he did not move. Every other opened row of `input` he moved.
std::unordered_set<RowId> unmovedRows(const Rows& input, const Rows& opened)
{
    std::unordered_map<RowId, int> openedAt;
    for (int at = 0; at < opened.count(); ++at)
        openedAt.emplace(opened[at].id(), at);
    std::vector<const Row*> kept;
    for (const Row& row : input)
        if (row.id() != 0 && openedAt.contains(row.id()))
            kept.push_back(&row);

    // The longest increasing run of opened places, by patience sorting: `ends[k]` is the
    // row that ends the best run of length k + 1 found so far, `before` links each row to the
    // one ahead of it in its run.
    std::vector<int> ends;
    std::vector<int> before(kept.size(), -1);
    for (int i = 0; i < int(kept.size()); ++i) {
        const int at = openedAt.at(kept[i]->id());
        const auto end =
            std::ranges::lower_bound(ends, at, {}, [&](int k) { return openedAt.at(kept[k]->id()); });
        if (end != ends.begin())
            before[i] = *std::prev(end);
        if (end == ends.end())
            ends.push_back(i);
        else
            *end = i;
    }
    std::unordered_set<RowId> unmoved;
    for (int i = ends.empty() ? -1 : ends.back(); i >= 0; i = before[i])
        unmoved.insert(kept[i]->id());
    return unmoved;
}

} // namespace

bool isChanged(const Row& input, const Row& opened, const Fields& derived)
{
    return std::ranges::any_of(input.fields(), [&](const Field& field) {
        return !isDerived(field, derived) && input.value(field) != opened.value(field);
    });
}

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
    const std::unordered_set<RowId> unmoved = unmovedRows(input, opened);

    // What is stored, in its order, less what the user removed or moved.
    std::list<Row> merged;
    std::unordered_map<RowId, std::list<Row>::iterator> places;
    for (const Row& row : stored) {
        const Row* before = opened.find(row.id());
        if (before && !unmoved.contains(row.id()))
            continue;
        merged.push_back(before ? mergeRow(*input.find(row.id()), *before, row) : row);
        places.emplace(row.id(), std::prev(merged.end()));
    }

    // The user's new and moved rows follow the row that he placed them after, which is still
    // where he found it; those before all of his unmoved rows come first.
    auto next = merged.begin();
    for (const Row& row : input) {
        const Row* before = row.id() ? opened.find(row.id()) : nullptr;
        if (!before) {
            merged.insert(next, row)->setId(0);
            continue;
        }
        const Row* now = stored.find(row.id());
        if (!now) {
            if (isChanged(row, *before, derived))
                throw StorageError("此筆資料已被其他工作站刪除");
        } else if (unmoved.contains(row.id())) {
            next = std::next(places.at(row.id()));
        } else {
            merged.insert(next, mergeRow(row, *before, *now));
        }
    }

    Rows rows(input.columns());
    rows.insert(rows.end(), std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
    return rows;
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
    tx.place(rows);
}

} // namespace tarvo
