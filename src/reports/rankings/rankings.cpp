/*
 * Builds two ranking screens, suppliers and goods, from one set of functions steered by a
 * `Ranking` value. The screen's form collects a code range, a date range, the number of ranks and
 * a chart choice; its report callback then reads the receiving lines and has `ranked` sum them by
 * key. The result goes out either as a table or, for a chart choice, as rows reworked by
 * `paper::Gengraph` under a second layout. An empty result ends in a refusal before any chart work
 * starts.
 */
#include "reports/rankings/rankings.h"

#include "reports/period_report.h"

namespace tarvo::reports {
namespace {

using namespace st;

const NumberField lnOpkey{"lnOpkey", 2};      ///< The chart, 1 to 11, or 12 for the table.
const NumberField lnSortno{"lnSortno", 4, 0}; ///< Ranks shown; 0 for all.

// The position of the last entry in `chartCaptions`, and the choice the form starts with.
constexpr int tableOnly = 12;

/// The sums outgrow the lines' columns, so the ranking holds them wider.
const NumberField totalAmount{"saleprice", 20, 4};
// Both totals keep the names of the line columns, which is how `ranked` finds the columns to
// widen.
const NumberField totalQuantity{"tradeqty", 19, 3};

/// How the two rankings differ.
struct Ranking {
    const char* name;
    const char* caption;
    const char* keyCaption;
    // The reference members are copied as references into the report callback, so they must be
    // bound to objects that outlive the screen, such as the namespace-level fields used below.
    const KeyList& keys;
    const FieldOf<QString>& key; ///< Of the receiving lines.
    const FieldOf<Decimal>& rank;
    const char* layout;
    const char* chartLayout;
    const FieldOf<QString>& from;
    const FieldOf<QString>& to;
    const FieldOf<Date>& fromDate;
    const FieldOf<Date>& toDate;
};

// The selections, under the names that the layouts know.
const TextField cBsupno{"cBsupno", 10}, cEsupno{"cEsupno", 10};     ///< Suppliers.
const TextField xBgoodno{"xBgoodno", 20}, xEgoodno{"xEgoodno", 20}; ///< Goods.
const DateField xBdayno{"xBdayno"}, xEdayno{"xEdayno"};             ///< Receiving dates, ranking suppliers.
const DateField xBeginno{"xBeginno"}, xEndno{"xEndno"};             ///< Receiving dates, ranking goods.

// The order is part of the meaning: an entry's position, counted from 1, is the number handed to
// `Gengraph`.
const QStringList chartCaptions{"剖面圖", "立體剖面圖", "長條圖", "立體長條圖", "柱狀圖", "立體柱狀圖",
                                "圓型圖", "立體圓型圖", "折線圖", "立體折線圖", "線段圖", "不列印圖表"};

std::optional<Report> ranking(Entry& e, const Ranking& kind)
{
    Query query = Query{ipitem}.where(between(kind.key, e[kind.from], e[kind.to]) &&
                                      between(ipitem.tradedate, e[kind.fromDate], e[kind.toDate]));
    // Compares addresses, not names, so `key` must be bound to `ipitem.supno` itself; a copy of
    // that field would leave the supplier names out.
    if (&kind.key == &ipitem.supno)
        query.lookUp(ipitem.supno, sup.supno, {sup.supname});
    Rows rows = ranked(selectRows(e.db(), query), kind.key, kind.rank, e[lnSortno].toInt());
    if (rows.empty())
        throw Refusal("W無此資料");

    const int option = e[lnOpkey].toInt();
    NamedValues values = namedValues(e, {kind.from, kind.to, kind.fromDate, kind.toDate, lnOpkey, lnSortno});
    // A number outside 1 to 11 prints the plain table, so 0 gives the same result as 12.
    if (option < 1 || option >= tableOnly)
        return Report{.layout = kind.layout, .rows = std::move(rows), .values = std::move(values)};

    e.ws().msgbox("C圖表整理中,請稍後");
    Rows chart = paper::Gengraph(rows, "進貨額", kind.key, {totalAmount}, option);
    e.ws().msgbox("C圖表整理完成         ");
    return Report{.layout = kind.chartLayout, .rows = std::move(chart), .values = std::move(values)};
}

PrintScreen rankingScreen(const Ranking& kind)
{
    return {
        .name = kind.name,
        .caption = kind.caption,
        .form =
            Form{
                codeRange(kind.keyCaption, kind.from, kind.to, kind.keys),
                dateRange("進貨期間 從", kind.fromDate, kind.toDate, inp.tradedate),
                number("顯示名次", lnSortno).initially(Value(0)),
                options("圖表選擇", lnOpkey, chartCaptions).inRowsOf(4).initially(tableOnly),
            },
        .report = [kind](Entry& e) { return ranking(e, kind); },
    };
}

} // namespace

// Works on its own copy of the lines. For A 2 × 10, B 5 × 3 and A 1 × 4 it gives A 24 as rank 1
// and B 15 as rank 2.
Rows ranked(Rows lines, const FieldOf<QString>& key, const FieldOf<Decimal>& rank, int shown)
{
    Fields columns;
    for (const Field& field : lines.fields())
        columns.push_back(field.name == totalAmount.name     ? Field(totalAmount)
                          : field.name == totalQuantity.name ? Field(totalQuantity)
                                                             : field);
    Rows totals(columns);
    // Brings equal keys together, which the comparison with the last total relies on, and sets the
    // order that ties keep later.
    lines.sortBy({key});
    for (const Row& line : lines) {
        // A new key takes the other columns from its first line; the two sums restart at 0, or
        // that line's own price and quantity would be counted in.
        if (totals.empty() || totals.back()[key] != line[key])
            totals.add().copyMatching(line).set(totalAmount, Decimal(0)).set(totalQuantity, Decimal(0));
        Row& total = totals.back();
        // A line's amount is its quantity times its price, in its own currency, kept to the
        // four places of the price column.
        const Decimal amount = (line[ipitem.tradeqty] * line[ipitem.saleprice]).rounded(4);
        total.set(totalAmount, total[totalAmount] + amount);
        total.set(totalQuantity, total[totalQuantity] + line[ipitem.tradeqty]);
    }
    // The sort must be stable, so that equal amounts stay in key order.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const Row& a, const Row& b) { return a[totalAmount] > b[totalAmount]; });
    // Ranks are written last because `rank` may be a summed column: the supplier ranking passes
    // `tradeqty`, where the rank replaces the quantity total.
    for (int i = 0; i < totals.count(); ++i)
        totals[i].set(rank, Decimal(i + 1));
    // With four totals, 10 keeps four and -1 keeps none; the blank row only serves as the filler
    // that `resize` takes.
    if (shown != 0)
        totals.resize(std::clamp(shown, 0, totals.count()), Row(totals.columns()));
    return totals;
}

PrintScreen supplierRankingScreen()
{
    return rankingScreen({"psuptot", "廠商進貨排名表", "廠商代號 從", seeksup, ipitem.supno, ipitem.tradeqty,
                          "rpsuptot", "rpsuptoo", cBsupno, cEsupno, xBdayno, xEdayno});
}

PrintScreen goodsRankingScreen()
{
    return rankingScreen({"pigtot", "貨品進貨排名列印", "貨品代號 從", seekgood, ipitem.goodno,
                          ipitem.line_no, "rpigtot", "rpigtoto", xBgoodno, xEgoodno, xBeginno, xEndno});
}

} // namespace tarvo::reports
