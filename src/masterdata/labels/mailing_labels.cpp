/*
 * Builds the customer, supplier and goods label screens from one shared recipe. Each screen hands
 * over a description with its selection boxes, a function that fetches the rows, a count grid, the
 * fields to carry and a layout for each paper. The shared run fetches the rows, asks for the
 * counts, refuses a run that is too large, makes one row per label and prints. Customers and
 * suppliers borrow their `credit` field to hold the count, while goods are first copied into a
 * label table with a count field of its own.
 */
#include "masterdata/labels/mailing_labels.h"

#include "masterdata/labels/label_run.h"

namespace tarvo::masterdata {
namespace {

using namespace st;

// The three pairs share their field names without clashing, because each screen puts just one pair
// on its form. Goods codes are 20 long, the others 10.
const TextField firstCustomer{"xbeginno", 10};
const TextField lastCustomer{"xendno", 10};
const TextField firstSupplier{"xbeginno", 10};
const TextField lastSupplier{"xendno", 10};
const TextField firstGoods{"xbeginno", 20};
const TextField lastGoods{"xendno", 20};
const TextField addressFilter{"xaddress", 60};
const NumberField lnType{"lnType", 1}; ///< 1 prints the goods name, 2 only the goods' spec (`spec`).

/// The goods labels' own table, filled from the goods by field name.
struct GoodsLabel : Table {
    using Table::Table;

    // Field names are what ties this table to the goods, so renaming one here breaks the match and
    // its column is no longer filled.
    TextField goodno{this, "goodno", 20};
    TextField goodname{this, "goodname", 40};
    TextField spec{this, "spec", 40};
    NumberField nw{this, "nw", 8, 3}; ///< How many labels.
    TextField unit{this, "unit", 4};
    NumberField listprice{this, "listprice", 14, 4};
};
const GoodsLabel goodsLabel{"plabelg"};

/// What sets one label screen apart from the others.
struct LabelScreen {
    QString name;
    QString caption;
    Item selection;
    std::function<Rows(Entry&)> chosen; ///< The label table; may refuse.
    CountGrid counts;
    Fields carried; ///< Onto each label row.
    QString continuous;
    QString sheet;
    // The default passes on the paper choice alone; the goods screen replaces it to add its print
    // format.
    std::function<NamedValues(const Entry&)> values = paperValues;
};

PrintScreen printScreenOf(const LabelScreen& screen)
{
    // The description is captured by copy because callers pass a temporary, which is gone by the
    // time the user runs the screen.
    const auto run = [screen](Entry& e, const Run& output) {
        Rows rows = screen.chosen(e);
        // Each row starts with a count of one. For customers and suppliers this overwrites the
        // `credit` value that was just read, but only in these fetched rows, which the run prints
        // and does not save.
        for (Row& row : rows)
            row.set(screen.counts.count, Decimal(1));
        const auto counted = askCounts(e.ws(), screen.counts, std::move(rows));
        if (!counted)
            return;
        // One layout name serves both the size limit and the report, so the limit is worked out
        // for the paper that is actually printed.
        const QString layout = layoutForPaper(e, screen.continuous, screen.sheet);
        refuseTooManyLabels(*counted, screen.counts.count,
                            [&] { return paper::Layout::read(layoutPath(e.ws(), layout)); });
        // Rows counted 3 and 0.5 become three labels, all from the first row. Just the carried
        // fields are filled, so the borrowed count does not travel along.
        Rows perLabel = oneRowPerLabel(*counted, screen.counts.count, screen.carried);
        // Nobody in the range, or no label asked for: not even a blank page comes out.
        if (perLabel.empty())
            return;
        const Report labels{layout, std::move(perLabel), screen.values(e)};
        xReport2(e.ws(), output, labels);
    };
    return {.name = screen.name,
            .caption = screen.caption,
            .form = Form{paperChoice(), screen.selection},
            .runbtn = run};
}

/// The company address is searched; the label carries the delivery address.
Rows chosenCustomers(Entry& e)
{
    Query chosen = Query{ctm}.where(between(ctm.ctmno, e[firstCustomer], e[lastCustomer]));
    // Trimming comes first, so a filter of nothing but blanks adds no condition and the whole code
    // range stays.
    if (const QString filter = e[addressFilter].trimmed(); !filter.isEmpty())
        chosen.where(contains(ctm.addressc, filter));
    return e.db().select(chosen.orderBy({ctm.ctmno}));
}

Rows chosenSuppliers(Entry& e)
{
    // An empty range is not refused here. The count grid then opens with one blank row, and if
    // that is confirmed without a code it is dropped and the run ends without printing.
    return e.db().select(
        Query{sup}.where(between(sup.supno, e[firstSupplier], e[lastSupplier])).orderBy({sup.supno}));
}

Rows chosenGoods(Entry& e)
{
    // Unlike the other two screens, an empty range is answered with a message here, before the
    // count grid opens.
    const Rows goodsInRange = unlessEmpty(
        e.db().select(
            Query{goods}.where(between(goods.goodno, e[firstGoods], e[lastGoods])).orderBy({goods.goodno})),
        "W無此資料");
    // The copy is needed because the count grid and the carried fields are those of `goodsLabel`,
    // not of `goods`.
    return byFieldName(goodsInRange, goodsLabel);
}

} // namespace

PrintScreen customerLabelScreen()
{
    // `ctm.credit` stands in the grid as the number of labels and is left out of `carried`. The
    // postal code `areano` is carried without being shown, so it keeps the value read from the
    // customer even if the address is changed in the grid.
    return printScreenOf({
        .name = "plabelc",
        .caption = "客戶郵寄標籤列印",
        .selection = Form{codeRange("客戶代號 從", firstCustomer, lastCustomer, seekctm),
                          text("地        址", addressFilter)},
        .chosen = chosenCustomers,
        .counts = {.name = "plabbroc",
                   .caption = "客戶標籤列印",
                   .columns = {text("客戶代號", ctm.ctmno), text("客戶名稱", ctm.ctmname),
                               number("列印數量", ctm.credit), text("聯絡人", ctm.attention),
                               text("地    址", ctm.addresss)},
                   .count = ctm.credit,
                   .key = ctm.ctmno},
        .carried = {ctm.ctmno, ctm.ctmname, ctm.attention, ctm.addresss, ctm.areano},
        .continuous = "lplabelt",
        .sheet = "lplabelc",
    });
}

PrintScreen supplierLabelScreen()
{
    // Follows the customer screen, with `sup.credit` as the count, but has no address box: the
    // code range alone selects the suppliers.
    return printScreenOf({
        .name = "plabels",
        .caption = "廠商郵寄標籤列印",
        .selection = Form{codeRange("廠商代號 從", firstSupplier, lastSupplier, seeksup)},
        .chosen = chosenSuppliers,
        .counts = {.name = "plabbros",
                   .caption = "廠商標籤列印",
                   .columns = {text("廠商代號", sup.supno), text("廠商名稱", sup.supname),
                               number("列印數量", sup.credit), text("聯絡人", sup.attention),
                               text("地    址", sup.addresss)},
                   .count = sup.credit,
                   .key = sup.supno},
        .carried = {sup.supno, sup.supname, sup.attention, sup.addresss, sup.areano},
        .continuous = "lplabelu",
        .sheet = "lplabels",
    });
}

PrintScreen goodsLabelScreen()
{
    const GoodsLabel& label = goodsLabel;
    return printScreenOf({
        .name = "plabelg",
        .caption = "貨品標籤列印",
        .selection = Form{codeRange("貨品代號 從", firstGoods, lastGoods, seekgood),
                          options("列印格式", lnType, {"印名稱", "僅規格"}).initially(Decimal(1))},
        .chosen = chosenGoods,
        .counts = {.name = "plabbrog",
                   .caption = "貨品標籤列印",
                   .columns = {number("列印數量", label.nw).asAmount(), text("貨品代號", label.goodno),
                               text("貨品名稱", label.goodname), text("貨品規格", label.spec),
                               text("單位", label.unit), number("標準售價", label.listprice).asPrice()},
                   .count = label.nw,
                   .key = label.goodno},
        .carried = {label.goodno, label.goodname, label.spec, label.unit, label.listprice},
        .continuous = "lplabelg",
        .sheet = "lplabelo",
        .values =
            [](const Entry& e) {
                // Starting from the shared values keeps `nPaperno` in the list; building the list
                // afresh would lose the paper choice for the goods layouts.
                NamedValues values = paperValues(e);
                values.emplace_back("lnType", e[lnType]);
                return values;
            },
    });
}

} // namespace tarvo::masterdata
