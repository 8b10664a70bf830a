#pragma once

#include "framework/fields/screen.h"
#include "framework/lists/paged_rows.h"

/// The list dialogs. Their columns are items: column(), amount(), shown(), computed() and so on.
/// Each gives the chosen row, a blank one when it is confirmed without a current row, and nothing
/// when it is cancelled.
namespace tarvo {

struct List {
    QString name;
    QString caption;
    Items columns;
    QString formSet = stdforms;
    bool isMaximisable = true;
    std::optional<ListPlace> at = {}; ///< Centred when not given.
};

/// A result list: of rows in memory, or of a query's as `{ws.db(), query}`.
std::optional<Row> choose(Workstation& ws, const List& list, PagedRows rows);

/// What a key field opens: the rows of a look-up view from the field's value on.
struct PickList {
    const View& view;
    QString caption;
    Items columns;
    QString formSet = stdforms;
    bool isAdjustable = true;
};

/// `declare` is called when the list is opened, so that start-up pays for none.
void addPickList(Catalogue& catalogue, const KeyList& key, std::function<PickList()> declare);

/// Every row of a table, with a choice of order and a quick search.
struct BrowseList {
    struct Sort {
        QString caption;
        Field field; ///< That of a column. A date is ordered and sought as the text it shows.
    };

    QString name;
    QString caption;
    Query rows;
    Items columns;
    std::vector<Sort> sorts;
    QString searchCaption = "速        查";
    QString formSet = stdforms;

    /// For a query with join(), which can give a row several times: it is then read whole.
    bool repeatsRows = false;

    /// Off where the sorted column's colour is to be the list's only colouring, even when no
    /// column is sorted.
    bool coloursCurrentRow = true;
};

std::optional<Row> browse(Workstation& ws, const BrowseList& list);

/// The rows of a browse list in the order of one of its sorts, with dates shown in `dates`.
Query sortedBy(const BrowseList& list, const BrowseList::Sort& sort, DateFormat dates);

/// Rows in memory, each with a tick in front that the space bar or a click turns over.
struct TickList {
    QString name;
    QString caption;
    Items columns; ///< Those after the tick.
    QString tickCaption = "選取";
    QString formSet = stdforms;
};

/// The ticked rows, in the list's order; nothing when the list is cancelled. The rows for which
/// `startsTicked` holds are ticked when it opens.
std::optional<Rows> tick(Workstation& ws, const TickList& list, const Rows& rows,
                         const std::function<bool(const Row&)>& startsTicked = {});

} // namespace tarvo
