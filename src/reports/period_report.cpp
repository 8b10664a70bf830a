/*
 * Reads report rows under one snapshot, reworks them in place and packs them with the selection's
 * values into a report.
 */
#include "reports/period_report.h"

namespace tarvo::reports {

Rows selectRows(const Reader& db, const Query& query)
{
    const Snapshot snapshot(db);
    return snapshot.select(query);
}

void taxOnLastLine(Rows& rows)
{
    // Comparing i + 1 keeps an empty list from wrapping below zero; taxes 5, 5, 5 of one receiving
    // become 0, 0, 5.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i][st::ipitem.tradeno] == rows[i + 1][st::ipitem.tradeno])
            rows[i].set(st::inp.tax, Decimal(0));
}

void unitFromGoods(const Reader& db, Rows& rows)
{
    // Remembers each code's unit, so a code that repeats is looked up once.
    QHash<QString, QString> units;
    for (Row& row : rows) {
        const QString goodno = row[st::ipitem.goodno];
        const auto known = units.constFind(goodno);
        const QString unit =
            known != units.constEnd()
                ? *known
                : *units.insert(goodno, db.getname(goodno, st::goods.goodno, st::goods.unit));
        row.set(st::ipitem.unit, unit);
    }
}

Report reportOf(const QString& layout, Rows rows, const Entry& e, const Fields& selection)
{
    return {.layout = layout, .rows = std::move(rows), .values = namedValues(e, selection)};
}

} // namespace tarvo::reports
