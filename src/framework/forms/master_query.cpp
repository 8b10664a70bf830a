/*
 * Lets the user search for a master record and gives back its key, through a dialog of boxes or
 * through a browse list. querying() turns the declared boxes into a form, then calls `find` of the
 * first box that holds text. A key found there is returned at once, while a query is offered as a
 * result list. The functions that make boxes each pair an input with its way of searching, and
 * formOf() links the inputs through the shared field `typingBox`.
 */
#include "framework/forms/master_query.h"

#include "framework/fields/item_spec.h"
#include "platform/values/text.h"

namespace tarvo {
namespace {

/// The box that the user is typing into, counted from 1; 0 while all are blank.
const NumberField typingBox{"typingBox", 2};

/// A pattern that matches the text as typed, "%" and "_" included, with `before` and `after` around it.
QString patternOf(const QString& text, const QString& before, const QString& after)
{
    return before + text.trimmed() + after;
}

Item formOf(const MasterQuery& query)
{
    Items lines;
    for (int index = 1; const MasterQuery::Box& box : query.boxes) {
        const Field field = box.input.spec().field;
        // A filled box claims `typingBox`, and a blank one releases it only if the claim is its
        // own. With the claim at 2, blanking box 2 sets 0 and opens all boxes, while a change that
        // leaves box 1 blank keeps the 2. `index` is copied, since the loop goes on counting.
        const Rule noteTyping = [field, index](Entry& e) {
            const bool isTyped = !isBlank(e.value(field).toString());
            if (isTyped || e[typingBox] == index)
                e.set(typingBox, isTyped ? index : 0);
        };
        const Predicate isOpen = [index](const Entry& e) {
            return e[typingBox].isZero() || e[typingBox] == index;
        };
        lines.push_back(box.input.onChange(noteTyping).enabledWhen(isOpen));
        ++index;
    }
    lines.push_back(okAndCancel());
    return Form{lines};
}

} // namespace

Finder querying(std::function<MasterQuery()> declare)
{
    return [declare](Workstation& ws) -> std::optional<QString> {
        const MasterQuery query = declare();
        const auto asked = ask(
            ws, {.name = query.name, .caption = query.caption, .form = formOf(query), .formSet = stdforms});
        if (!asked)
            return QString();
        for (const MasterQuery::Box& box : query.boxes) {
            const QString text = asked->value(box.input.spec().field).toString();
            if (isBlank(text))
                continue;
            // The first filled box settles the search: even when it finds nothing, the boxes after
            // it are not tried.
            const MasterQuery::Finding found = box.find(ws.db(), text);
            if (const auto* key = std::get_if<QString>(&found))
                return *key;
            const auto chosen = choose(ws, query.results, PagedRows{ws.db(), std::get<Query>(found)});
            if (chosen)
                return chosen->value(query.key).toString();
            return query.cancelLeadsToFirst ? ws.db().smallest(query.key).toString() : QString();
        }
        return QString();
    };
}

// `find` hands the text back as the key without reading the database.
MasterQuery::Box byCode(const QString& caption, const FieldOf<QString>& box, const KeyList& list)
{
    // A query dialog's code field opens its list at the usual place, row 5 and column 20, whatever
    // place the list itself names.
    return {key(caption, box, list).listAt(ListPlace{}),
            [](const Reader&, const QString& text) { return MasterQuery::Finding{text}; }};
}

MasterQuery::Box byExactValue(const QString& caption, const FieldOf<QString>& box,
                              const FieldOf<QString>& field, const Field& key)
{
    // `field` is held by reference and must outlive the box, while `key` is copied. The text is
    // compared as it was typed, without the trimming that the pattern searches do.
    return {text(caption, box), [&field, key](const Reader& db, const QString& text) {
                const auto found = db.first(Query{*field.table}.where(field == text).orderBy({field}));
                return MasterQuery::Finding{found ? found->value(key).toString() : QString()};
            }};
}

MasterQuery::Box byBeginning(const QString& caption, const FieldOf<QString>& box,
                             const FieldOf<QString>& field)
{
    return {text(caption, box), [&field](const Reader&, const QString& text) {
                return MasterQuery::Finding{
                    Query{*field.table}.where(like(field, patternOf(text, "", "%"))).orderBy({field})};
            }};
}

MasterQuery::Box byContents(const QString& caption, const FieldOf<QString>& box,
                            std::vector<FieldOf<QString>> fields, const Field& order)
{
    // The query names only the table of `order`, so `fields` must be columns of that same table.
    return {text(caption, box), [fields, order](const Reader&, const QString& text) {
                return MasterQuery::Finding{
                    Query{*order.table}.where(anyContains(fields, text)).orderBy({order})};
            }};
}

Condition anyContains(const std::vector<FieldOf<QString>>& fields, const QString& text)
{
    // Starts from a condition that no row meets, so each field can only add matches: "x" in fields
    // a and b gives 0, or a like "%x%", or b like "%x%". With no fields, nothing matches.
    Condition matches{{"0"}};
    for (const FieldOf<QString>& field : fields)
        matches = matches || like(field, patternOf(text, "%", "%"));
    return matches;
}

Finder browsingMasters(std::function<BrowseList()> declare)
{
    return [declare](Workstation& ws) -> std::optional<QString> {
        const BrowseList list = declare();
        const auto chosen = browse(ws, list);
        // The key is read from the first column of the list, so `columns` must not be empty and
        // must begin with the key's column.
        return chosen ? chosen->value(list.columns.front().spec().field).toString() : QString();
    };
}

} // namespace tarvo
