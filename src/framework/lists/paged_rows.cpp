/*
 * Serves a list's rows from memory, or from a query by keeping the row ids and loading one page of
 * rows around the index asked for.
 */
#include "framework/lists/paged_rows.h"

namespace tarvo {
namespace {

constexpr int firstRows = 200;
constexpr int pageRows = 40;

} // namespace

PagedRows::PagedRows(Rows rows) : rows_(std::move(rows)) {}

// The limit goes on a copy, so query_ can still read every id later. Exactly 200 ids count as
// having more, even if the table ends there.
PagedRows::PagedRows(const Reader& db, const Query& query)
    : db_(&db), query_(query), ids_(db.selectIds(Query{query}.limit(firstRows))),
      hasMore_(ids_.size() == firstRows), rows_(query.columns())
{
}

void PagedRows::readRest()
{
    if (!hasMore_)
        return;
    ids_ = db_->selectIds(*query_);
    hasMore_ = false;
    // The loaded page is dropped, since the new ids may put other rows at its indexes.
    rows_.clear();
}

const Row& PagedRows::at(int index)
{
    if (query_ && (index < pageStart_ || index >= pageStart_ + rows_.count())) {
        // For index 57 the page starts at 57 - 17 = 40 and ends at 79, or at the last id.
        const int start = index - index % pageRows;
        const std::vector ids(ids_.begin() + start, ids_.begin() + std::min(start + pageRows, count()));
        const Rows found = db_->select(query_->forIds(ids));
        rows_.clear();
        pageStart_ = start;
        // Rows are put in the order of the ids, with a blank for a missing one, so that positions
        // stay true.
        for (const RowId id : ids)
            rows_.push_back(found.find(id) ? *found.find(id) : blank());
    }
    return rows_[index - pageStart_];
}

Row& PagedRows::inMemory(int index)
{
    if (query_)
        throw Error("清單資料不可修改");
    return rows_.at(std::size_t(index));
}

} // namespace tarvo
