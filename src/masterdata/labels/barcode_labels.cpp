/*
 * Runs the printing of barcode labels for a range of goods. The screen takes the range, a kind and
 * a count; printLabels then reads the settings, shapes the label table by them, fills it from the
 * goods and lets the user change the counts in a grid. The confirmed rows pass the price check and
 * go to the one output that the settings name. Quitting the grid ends the run before that.
 */
#include "masterdata/labels/barcode_labels.h"

#include "masterdata/labels/barcode_output.h"
#include "masterdata/labels/label_run.h"

namespace tarvo::masterdata {
namespace {

using namespace st;
using Service = BarcodeSettings::Service;

const TextField firstGoods{"xbeginno", 20};
const TextField lastGoods{"xendno", 20};
const TextField chosenKind{"xkindno", 10};
const NumberField copies{"xcount", 4}; ///< Labels for each goods.

// Turns away a negative count as soon as the box is left; whole numbers and the upper limit are
// tested by checkCounts on the grid's rows.
void refuseCountOutOfRange(Entry& e)
{
    if (e[copies] < Decimal(0))
        throw Refusal("W列印數量須為0至9999的整數");
}

// The check holds a reference to the label, so the label must outlive the grid; printLabels keeps
// it for the whole print.
CountGrid countGrid(const BarcodeLabel& label)
{
    return {.name = "plabbrog2",
            .caption = "貨品標籤列印",
            .columns = {number("列印數量", label.nw).asAmount(), text("貨品代號", label.goodno),
                        text("貨品名稱", label.goodname), text("條碼編號", label.gbarcode),
                        number("標準售價", label.listprice).asPrice()},
            .count = label.nw,
            .key = label.goodno,
            .hasLineButtons = true,
            .check = [&label](const Rows& rows) { checkCounts(label, rows); }};
}

/// The goods of the range, of the chosen kind when there is one, each with the count.
Rows chosenGoods(Entry& e, const BarcodeLabel& label)
{
    Rows found = unlessEmpty(
        e.db().select(
            Query{goods}.where(between(goods.goodno, e[firstGoods], e[lastGoods])).orderBy({goods.goodno})),
        "W無此資料");
    // Both sides are trimmed, so blanks around a stored or chosen kind do not matter. A blank
    // choice keeps every row.
    if (const QString kind = e[chosenKind].trimmed(); !kind.isEmpty())
        found.removeIf([&](const Row& row) { return row[goods.kindno].trimmed() != kind; });
    // Values pass to the label fields of the same name. The count is set afterwards, so it
    // replaces anything that came over into nw.
    Rows rows = byFieldName(found, label);
    for (Row& row : rows)
        row.set(label.nw, e[copies]);
    return rows;
}

void printLabels(Entry& e)
{
    // Read at each print, so that a change of the settings counts at once.
    const BarcodeSettings settings = BarcodeSettings::of(e.settings());
    const BarcodeLabel label(settings);
    auto rows = askCounts(e.ws(), countGrid(label), chosenGoods(e, label));
    if (!rows)
        return;
    // Done after the grid, which therefore still shows the stored barcode, and before the output
    // is chosen, so all three services get the goods code as barcode. Only these rows change, not
    // the stored goods.
    if (settings.content == BarcodeSettings::Content::GoodsCode)
        for (Row& row : *rows)
            row.set(label.gbarcode, row[label.goodno]);
    checkPrices(label, *rows, settings);
    switch (settings.service) {
    case Service::BarcodeFont:
        return printBarcodeLabels(e.ws(), label, *rows, settings);
    case Service::LabelProgram:
        return printThroughLabelProgram(e.ws(), label, *rows, settings);
    case Service::VendorTool:
        return sendToVendorTool(e.ws(), label, *rows, settings);
    }
}

} // namespace

Screen barcodeLabelScreen()
{
    const Query kinds = Query{kind}.only({kind.kindno});
    return {
        .name = "plabelg2",
        .caption = "貨品條碼列印",
        .form =
            Form{
                codeRange("貨品代號 從", firstGoods, lastGoods, seekgood),
                Line{combo("貨品類別", chosenKind, kinds), label("(空白表全部)").beside()},
                Line{number("列印數量", copies)
                         .mask("9999")
                         .initially(Decimal(1))
                         .onLeave(refuseCountOutOfRange),
                     label("(空白表全部)").beside()},
                separator(),
                Strip{spacer(), button("條碼列印(&W)", printLabels).icon("print"),
                      button("參數調整(&G)", [](Entry& e) { ask(e.ws(), barcodeSettingsScreen()); })
                          .icon("adjust"),
                      button("結束離開(&H)", [](Entry& e) { e.close(); }).icon("close").cancels()},
            },
        .formSet = stdforms,
    };
}

} // namespace tarvo::masterdata
