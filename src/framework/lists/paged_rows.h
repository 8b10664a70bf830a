#pragma once

#include "platform/tables/database.h"

namespace tarvo {

/// The rows of a list: all in memory, or read from a query a page at a time as they are needed.
/// No statement stays open in between, and the time to the first rows does not grow with the table.
class PagedRows {
public:
    PagedRows(Rows rows = {});

    /// The query must give each row of its table at most once.
    PagedRows(const Reader& db, const Query& query);

    /// How many are known so far; after readRest(), how many there are.
    int count() const { return query_ ? int(ids_.size()) : rows_.count(); }
    bool hasMore() const { return hasMore_; }
    void readRest();

    /// Blank for a row that another workstation has deleted meanwhile. Valid until the next call.
    const Row& at(int index);

    Row blank() const { return Row{rows_.columns()}; }

    /// A row to change in place; only rows in memory can be.
    Row& inMemory(int index);

private:
    const Reader* db_ = nullptr;
    std::optional<Query> query_;
    std::vector<RowId> ids_;
    bool hasMore_ = false;
    Rows rows_; ///< Of a query, the page that begins at `pageStart_`.
    int pageStart_ = 0;
};

} // namespace tarvo
