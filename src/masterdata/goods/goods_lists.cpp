/*
 * Supplies the ways to find and list goods: a pick list, a query dialog, a browse list and a print
 * screen. In the query dialog one box at a time takes input; typedBox records which. Its OK button
 * runs search, which leaves the goods code found in the field chosen, and findGoods reads it from
 * there once the dialog has closed. The browse list and the report each build their own query on
 * the goods table.
 */
#include "masterdata/goods/goods_lists.h"

#include "framework/fields/item_spec.h"
#include "platform/values/text.h"

namespace tarvo::masterdata {
namespace {

using namespace st;

/// Which box was typed into, counted from 1; the others then take no input. 0 for none.
const NumberField typedBox{"typedBox", 1};
// Carries the result from search to findGoods; no box of the dialog shows it.
const TextField chosen{"chosen", 20};
// The boxes for part number and barcode have fields of their own, so search has to pair each with
// the goods field it looks in.
const TextField partNumber{"sgoodno", 25};
const TextField barcode{"gbarcode", 25};

/// Typing into a box so that it is not blank reserves the dialog for it; clearing it frees all.
Item reserving(Item box, int number)
{
    // Taken out first, because both functions below need the field after the box itself has been
    // handed on.
    const Field field = box.spec().field;
    return box
        .onChange([=](Entry& e) {
            // With typedBox at 0, typing into box 3 sets it to 3 and the other five are disabled;
            // clearing box 3 sets it back to 0. A change in a box that does not hold the
            // reservation is ignored, so it cannot take over or free another's.
            if (e[typedBox] == 0 || e[typedBox] == number)
                e.set(typedBox, isBlank(e.value(field).toString()) ? 0 : number);
        })
        .enabledWhen([=](const Entry& e) { return e[typedBox] == 0 || e[typedBox] == number; });
}

List resultList()
{
    return {"lookgood",
            "貨品資料瀏覽視窗",
            {column("貨品代號", goods.goodno), column("貨品名稱", goods.goodname),
             column("規     格", goods.spec), column("主供應商", goods.supno),
             column("原廠貨號", goods.sgoodno), column("條碼編號", goods.gbarcode)}};
}

/// The first box that is not blank decides: a code is the result itself, any other text is
/// searched for in the stored goods, which the result list then offers.
void search(Entry& e)
{
    enum Match { IsResult, Equals, Contains };
    struct Filter {
        const FieldOf<QString>& box;
        const FieldOf<QString>& field;
        Match match;
    };
    // The order decides which box wins if several hold text, with the goods code first. Each entry
    // names the box to read, the stored field to compare and the manner of matching.
    const Filter filters[] = {
        {goods.goodno, goods.goodno, IsResult}, {goods.goodname, goods.goodname, Contains},
        {goods.spec, goods.spec, Contains},     {goods.supno, goods.supno, Equals},
        {partNumber, goods.sgoodno, Contains},  {barcode, goods.gbarcode, Contains},
    };
    const auto first = std::ranges::find_if(filters, [&](const Filter& f) { return !isBlank(e[f.box]); });
    // With nothing typed, chosen is left as it is and no list opens.
    if (first == std::end(filters))
        return;
    // A typed code becomes the result without a query of its own: A100 in the first box gives
    // A100.
    if (first->match == IsResult)
        return e.set(chosen, e[first->box]);

    // Only the search for contained text uses the trimmed form; the supplier code is compared as
    // it stands in the box.
    const QString typed = e[first->box].trimmed();
    Query found{goods};
    found.where(first->match == Equals ? first->field == e[first->box] : contains(first->field, typed))
        .orderBy({first->field});
    const auto row = choose(e.ws(), resultList(), {e.db(), found});
    // Leaving the result list without a row blanks the result, so no earlier choice can remain.
    e.set(chosen, row ? (*row)[goods.goodno] : QString());
}

} // namespace

PickList goodsPickList()
{
    return {goods_sv,
            "貨品查詢視窗",
            {column("貨品代號", goods.goodno), column("貨    品    名    稱", goods.goodname),
             column("單位", goods.unit), quantity("目前庫存量", goods.quantity)}};
}

std::optional<QString> findGoods(Workstation& ws)
{
    // The numbers given to reserving must differ from each other and from 0, which stands for no
    // box.
    const Screen dialog{
        .name = "goodsfmt",
        .caption = "貨品查詢視窗",
        .form =
            Form{
                reserving(key("貨品代號", goods.goodno, seekgood), 1),
                reserving(text("貨品名稱", goods.goodname), 2),
                reserving(text("規        格", goods.spec), 3),
                reserving(key("主供應商", goods.supno, seeksup).listAt(5, 20), 4),
                reserving(text("原廠貨號", partNumber), 5),
                reserving(text("條碼編號", barcode), 6),
                okAndCancel(search),
            },
        .formSet = stdforms,
    };
    const auto asked = ask(ws, dialog);
    // The optional returned always holds a value: quitting gives an empty string, not nullopt.
    return asked ? (*asked)[chosen] : QString();
}

BrowseList goodsBrowseList()
{
    // The lookup by supplier number brings in the supplier name, which the column of sup.supname
    // relies on.
    return {
        .name = "lookgoodbrs",
        .caption = "貨品基本資料瀏覽",
        .rows = Query{goods}.lookUp(goods.supno, sup.supno, {sup.supname}),
        .columns = {column("貨品代號", goods.goodno), column("貨  品  名  稱", goods.goodname),
                    column("貨  品  規  格", goods.spec), column("單位", goods.unit),
                    price("標準售價", goods.listprice), quantity("目前庫存", goods.quantity),
                    quantity("安全庫存", goods.safeqty), column("存放位置", goods.stocks),
                    price("平均成本", goods.cost), price("標準成本", goods.scost),
                    column("主供應商", goods.supno), column("廠商名稱", sup.supname),
                    column("條碼編號", goods.gbarcode), column("原廠貨號", goods.sgoodno),
                    column("最近入庫日", goods.lastin), column("最近出庫日", goods.lastout),
                    column("類別", goods.kindno)},
        .sorts = {{"貨品代號", goods.goodno},
                  {"貨品名稱", goods.goodname},
                  {"規格", goods.spec},
                  {"主供應商", goods.supno},
                  {"原廠貨號", goods.sgoodno},
                  {"條碼編號", goods.gbarcode}},
        .formSet = "lookgoodbrs",
    };
}

PrintScreen goodsPrintScreen()
{
    // Static so that the report function, which runs after this one has returned, can use the same
    // fields as the form without capturing them.
    static const TextField from{"xbeginno", 20}, to{"xendno", 20}, kindCode{"kindno", 10};
    return {
        .name = "pgoods",
        .caption = "貨品基本資料列印",
        .form = Form{codeRange("貨品代號 從", from, to, seekgood, ListPlace{4, 5}),
                     combo("貨品類別", kindCode, Query{kind}.only({kind.kindno}))},
        .report = [](Entry& e) -> std::optional<Report> {
            Query chosenGoods{goods};
            chosenGoods.where(between(goods.goodno, e[from], e[to])).orderBy({goods.goodno});
            // A blank kind adds no condition, so goods of all kinds in the range are printed.
            if (!isBlank(e[kindCode]))
                chosenGoods.where(goods.kindno == e[kindCode]);
            return Report{"rpgoods",
                          unlessEmpty(e.db().select(chosenGoods), "W無列印資料"),
                          {{"xBeginno", e[from]}, {"xEndno", e[to]}, {"cKindno", e[kindCode]}}};
        },
    };
}

} // namespace tarvo::masterdata
