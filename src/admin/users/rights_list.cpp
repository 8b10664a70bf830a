/*
 * Keeps a user's rights rows in step with the program's menu. The function list is derived from
 * the table of functions, and a user's list is written anew from it, either with every right or
 * with the rights found in the stored rows. A check by number and name tells whether that is
 * needed. The ten flags of a row are handled through one ordered list, which also fixes their
 * places in the rights string.
 */
#include "admin/users/rights_list.h"

#include "common/functions.h"
#include "schema/ip.h"

namespace tarvo::admin {
namespace {

using ip::useritem;

// The order counts: a flag's index is its place in the rights string, and followOpenRight relies
// on ok0 being first.
const std::vector<LogicalField>& flags()
{
    static const std::vector<LogicalField> all{useritem.ok0, useritem.ok1, useritem.ok2, useritem.ok3,
                                               useritem.ok4, useritem.ok5, useritem.ok6, useritem.ok7,
                                               useritem.ok8, useritem.ok9};
    return all;
}

void setAll(Row& row, bool isSet)
{
    for (const LogicalField& flag : flags())
        row.set(flag, isSet);
}

/// Appends one row for each function, with its flags from `flagsOf`.
void listFunctions(Rows& rights, const std::function<void(Row&)>& flagsOf)
{
    // Empties the list before flagsOf is called, so flagsOf must not read from the same rows.
    rights.clear();
    for (const Row& function : menuitem()) {
        Row& row = rights.add();
        row.copyMatching(function);
        flagsOf(row);
    }
}

} // namespace

Rows menuitem()
{
    Rows rows({useritem.funno, useritem.funname, useritem.rem, useritem.menucol, useritem.menurow});
    for (const Function& function : functions) {
        if (!function.hasRights())
            continue;
        // Pad 3 and item 7 give the number "03.07".
        rows.add()
            .set(useritem.funno,
                 QString("%1.%2").arg(function.pad, 2, 10, QChar('0')).arg(function.item, 2, 10, QChar('0')))
            .set(useritem.funname, QString(function.caption))
            .set(useritem.menucol, Decimal(function.pad))
            .set(useritem.menurow, Decimal(function.item));
    }
    return rows;
}

void fillRights(Rows& rights)
{
    listFunctions(rights, [](Row& row) { setAll(row, true); });
}

// Looks up each function by its number and then compares the names. Rows for functions that are no
// longer in the list are not noticed.
bool needsRebuilding(const Rows& rights)
{
    for (const Row& function : menuitem()) {
        const auto same = std::ranges::find_if(
            rights, [&](const Row& row) { return row[useritem.funno] == function[useritem.funno]; });
        if (same == rights.end() || (*same)[useritem.funname] != function[useritem.funname])
            return true;
    }
    return false;
}

// `stored` must be another object than `rights`, which is cleared first. Rows are matched by name,
// so a function that has moved from 03.07 to 04.01 keeps its rights.
void rebuildRights(Rows& rights, const Rows& stored)
{
    listFunctions(rights, [&](Row& row) {
        const auto former = std::ranges::find_if(
            stored, [&](const Row& old) { return old[useritem.funname] == row[useritem.funname]; });
        for (const LogicalField& flag : flags())
            row.set(flag, former == stored.end() || (*former)[flag]);
    });
}

// A row with only ok0 and ok2 set gives "1010000000".
QString rightsString(const Row& row)
{
    QString text;
    for (const LogicalField& flag : flags())
        text += row[flag] ? u'1' : u'0';
    return text;
}

void followOpenRight(Row& row)
{
    if (!row[useritem.ok0])
        return setAll(row, false);
    // Leaves out ok0, which is set at this point; if another flag is set as well, the row stays as
    // it is.
    if (std::ranges::none_of(flags() | std::views::drop(1),
                             [&](const LogicalField& flag) { return row[flag]; }))
        setAll(row, true);
}

} // namespace tarvo::admin
