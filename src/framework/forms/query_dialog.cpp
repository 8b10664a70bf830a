/*
 * Asks for a document by its number, or by a range of dates and an optional filter, and gives back
 * the number. The rules that formOf() attaches fill the dates and the filter from a document whose
 * number is entered, and disable them through `hasNumber`. querying() returns an entered number
 * directly, and otherwise runs the query and lets the user choose from the rows.
 */
#include "framework/forms/query_dialog.h"

#include "framework/fields/item_spec.h"
#include "platform/values/text.h"

namespace tarvo {
namespace {

const DateField fromDate{"from"};
const DateField toDate{"to"};
const LogicalField hasNumber{"hasNumber"};

Item formOf(const QueryDialog& dialog)
{
    const TextField& number = dialog.numbers.pshowkey;
    const QueryDialog::Filter& filter = dialog.filter;

    // The rules refer to `dialog` without copying it, so it must live as long as the form;
    // querying() holds it until ask() returns. A lookup that finds no name leaves the name field
    // as it is.
    const Rule showName = [&](Entry& e) {
        const Value name = filter.name && !isBlank(e[filter.field])
                               ? e.db().lookUp(e[filter.field], filter.list.pshowkey, *filter.name)
                               : Value{};
        if (!name.isMissing())
            e.setValue(*filter.name, name);
    };
    const Rule showDocument = [&, showName](Entry& e) {
        e.set(hasNumber, !isBlank(e[number]));
        if (!e[hasNumber])
            return;
        // A number that is not on file gives an empty row, which blanks the dates and the filter.
        const Row document = e.db().find(number, e[number]).value_or(Row{*number.table});
        e.set(fromDate, document[dialog.date]);
        e.set(toDate, document[dialog.date]);
        e.set(filter.field, document[filter.field]);
        // Cleared first, since showName() would otherwise leave the previous document's name
        // beside a filter that is blank or unknown.
        if (filter.name)
            e.set(*filter.name, "");
        showName(e);
    };
    const Predicate lacksNumber = [](const Entry& e) { return !e[hasNumber]; };

    const Item dates = queryDates(dialog.datesCaption, fromDate, toDate).enabledWhen(lacksNumber);
    // Entering the number field enables the dates and the filter again; leaving it decides anew
    // from what it then holds.
    Items lines{
        key(dialog.numberCaption, number, dialog.numbers)
            .listAt(dialog.numbersAt)
            .onlyWarns()
            .onEnter([](Entry& e) { e.set(hasNumber, false); })
            .onLeave(showDocument),
    };
    if (!dialog.datesLast)
        lines.push_back(dates);
    lines.push_back(key(filter.caption, filter.field, filter.list)
                        .listAt(dialog.filterAt)
                        .enabledWhen(lacksNumber)
                        .onChange(showName)
                        .onLeave(showName));
    if (filter.name)
        lines.push_back(text(filter.nameCaption, *filter.name).width(30).readOnly());
    if (dialog.datesLast)
        lines.push_back(dates);
    lines.push_back(okAndCancel());
    return Form{lines};
}

} // namespace

Item queryDates(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to)
{
    return range(caption, date("從:", from).initially(&Entry::today),
                 date("至:", to).initially(&Entry::today), "");
}

Finder querying(std::function<QueryDialog()> declare)
{
    return [declare](Workstation& ws) -> std::optional<QString> {
        const QueryDialog dialog = declare();
        const auto asked = ask(
            ws,
            {.name = dialog.name, .caption = dialog.caption, .form = formOf(dialog), .formSet = stdforms});
        // A cancelled dialog gives no value, while a cancelled result list further down gives a
        // blank number, so a caller can tell them apart.
        if (!asked)
            return std::nullopt;
        const Entry& e = *asked;
        const TextField& number = dialog.numbers.pshowkey;
        if (!isBlank(e[number]))
            return e[number];

        Query query = dialog.rows;
        query.where(between(dialog.date, e[fromDate], e[toDate])).orderBy({dialog.date, number});
        if (!isBlank(e[dialog.filter.field]))
            query.where(dialog.filter.field == e[dialog.filter.field]);
        // The list is built from `found` before `found` is moved into choose(), so these steps
        // cannot be swapped.
        PagedRows found{ws.db(), query};
        const List list = dialog.results(found);
        const auto chosen = choose(ws, list, std::move(found));
        return chosen ? (*chosen)[number] : QString();
    };
}

} // namespace tarvo
