#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo {

/// The usual Search of a document screen: a number, or else a range of dates and one more
/// condition, whose documents are then offered in a result list.
struct QueryDialog {
    /// The second condition: a key field on `field` of the document, with a name beside it or not.
    struct Filter {
        QString caption;
        FieldOf<QString> field;
        const KeyList& list;
        QString nameCaption = {};
        std::optional<FieldOf<QString>> name = {}; ///< In the list's table.
    };

    QString name;
    QString caption;
    QString numberCaption;
    const KeyList& numbers;
    QString datesCaption;
    FieldOf<Date> date;
    Filter filter;

    /// The documents' table with the columns that the result list looks up beside it.
    Query rows;

    /// The result list, which may depend on what was found.
    std::function<List(PagedRows& found)> results;

    /// The dates stand below the filter and its name, not between the number and the filter.
    bool datesLast = false;

    /// Where the number's and the filter's pick lists stand, when not where their key lists say.
    std::optional<ListPlace> numbersAt = {};
    std::optional<ListPlace> filterAt = {};
};

Finder querying(std::function<QueryDialog()> declare);

/// The range of dates of a query dialog: both today, after "從:" and "至:".
Item queryDates(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to);

} // namespace tarvo
