/*
 * Builds the goods item screen and the two actions its buttons run: copying from another item and
 * working out the unit gross weight. Each action first asks in a dialog, then writes the answer
 * into the open entry, and leaves the entry untouched when the dialog gives nothing. The
 * dealer-price block is always part of the form but shows itself only while a setting allows it.
 * Searching, browsing and printing are handed to goods_lists, and the calculator to gross_weight.
 */
#include "masterdata/goods/goods.h"

#include "masterdata/goods/goods_lists.h"
#include "masterdata/goods/gross_weight.h"
#include "platform/values/text.h"

namespace tarvo::masterdata {
namespace {

using namespace st;

/// The goods code that the copy dialog takes.
const TextField sourceCode{"goodno", 20};

/// Asks for the goods item to copy from: a blank code is allowed, and gives nothing.
std::optional<QString> goodref(Workstation& ws)
{
    const Screen dialog{
        .name = "goodref",
        .caption = "貨品基本拷貝資料輸入",
        .form = Form{key("貨品代號", sourceCode, seekgood).checkedIn(goods.goodno), okAndCancel()},
    };
    const auto asked = ask(ws, dialog);
    // Quitting the dialog and confirming a blank code count as the same answer, so callers have
    // one case to handle.
    if (!asked || isBlank((*asked)[sourceCode]))
        return std::nullopt;
    return (*asked)[sourceCode];
}

/// What a new goods item takes over from the one it is copied from; nothing else changes.
Fields copiedFields()
{
    // The goods code is left out, so the new item keeps its own key; stock on hand, supplier,
    // barcode and the last movement dates stay out too. A field added here replaces what the user
    // has already typed, even where the source holds nothing.
    return {goods.goodname, goods.spec,   goods.kindno, goods.unit,   goods.punit1,    goods.punit2,
            goods.gw,       goods.gwunit, goods.pquan1, goods.pquan2, goods.listprice, goods.safeqty,
            goods.stocks,   goods.cost,   goods.desc2,  goods.desc1};
}

// Fills the entry on screen from a stored item. The source is read in full before the first field
// is set, so an unknown code changes nothing.
void copyFromOther(Entry& e)
{
    const auto code = goodref(e.ws());
    if (!code)
        return;
    const auto source = e.db().find(goods.goodno, *code);
    if (!source)
        return;
    for (const Field& field : copiedFields())
        e.setValue(field, source->value(field));
}

void calculateGrossWeight(Entry& e)
{
    // Outside editing the calculator still opens on the stored expression and weight, but only for
    // reading. The second test of acceptsInput keeps both fields unchanged whatever that dialog
    // gives back.
    const auto confirmed = getgw(e.ws(), {e[goods.ugwexpress], e[goods.unitgw]}, e.acceptsInput());
    if (!confirmed || !e.acceptsInput())
        return;
    e.set(goods.ugwexpress, confirmed->expression);
    e.set(goods.unitgw, confirmed->value);
}

bool hasDealerPrices(const Entry& e)
{
    return e.settings().is(option::dealerPrices, '1');
}

/// One row of the dealer-price block: its number, its caption from the settings, and the price.
Item dealerPrice(int index, const NumberField& price)
{
    // The index counts from 0 and the names from 1: index 0 gives the field cName1, the label 1
    // and the first of the settings' dealer price names.
    const TextField caption{"cName" + QString::number(index + 1), 2};
    // The caption is computed from the settings and has no goods field behind it. The price
    // function is written with its namespace because the parameter of the same name hides it here.
    return Line{
        label(QString::number(index + 1)),
        computed("", caption,
                 [index](const Entry& e) { return e.settings().raw(option::dealerPriceNames[index]); })
            .width(4),
        tarvo::price("", price)}
        .visibleWhen(hasDealerPrices);
}

Item dealerPrices()
{
    // The heading stands outside the price lines, so it needs the condition itself; otherwise it
    // would remain when the lines are hidden.
    return Form{
        label("盤商價").visibleWhen(hasDealerPrices),
        dealerPrice(0, goods.listprice1),
        dealerPrice(1, goods.listprice2),
        dealerPrice(2, goods.listprice3),
        dealerPrice(3, goods.listprice4),
        dealerPrice(4, goods.listprice5),
    };
}

} // namespace

RecordScreen goodsScreen()
{
    // The screen's rules point at this view, so it must live on after the function returns.
    static const View byCode{"goods", View::Edit, goods.goodno};
    return {
        .name = "goods",
        .caption = "貨品基本資料管理系統",
        .rules = {.header = &byCode, .acceptsBlankKey = true},
        .form =
            SideBySide{
                Form{
                    Line{ownKey("貨品代號", goods.goodno, seekgood).listAt(5, 20),
                         combo("類        別", goods.kindno, Query{kind}.only({kind.kindno}))},
                    text("中文名稱", goods.goodname).phrases(),
                    text("貨品規格", goods.spec).phrases(),
                    Line{text("計量單位", goods.unit), text("大  單  位", goods.punit1),
                         number("換  算  值", goods.pquan1).mask("99999.9999")},
                    Line{text("存放位置", goods.stocks), text("中  單  位", goods.punit2),
                         number("換  算  值", goods.pquan2).mask("99999.9999")},
                    Line{quantity("目前庫存", goods.quantity), quantity("安全庫存", goods.safeqty),
                         number("折        數", goods.discrate).suffix("％")},
                    Line{date("最近入庫", goods.lastin), date("最近出庫", goods.lastout),
                         number("關  稅  率", goods.grate).suffix("％")},
                    Line{price("平均成本", goods.cost), price("標準售價", goods.listprice)},
                    Line{key("主供應商", goods.supno, seeksup), shown("廠商名稱", sup.supname, goods.supno)},
                    Line{text("條碼編號", goods.gbarcode).phrases(),
                         text("原廠貨號", goods.sgoodno).phrases()},
                    Line{number("單位重量", goods.gw), text("", goods.gwunit).tip("重量單位,如KG"),
                         number("淨重(NW)", goods.nw), number("毛重(GW)", goods.gw)},
                    Line{number("材積Meas", goods.meas), number("單位材積", goods.measunit).suffix("CBM")},
                    Line{number("單位毛重", goods.unitgw).mask("999999999.9999"),
                         button("計算", calculateGrossWeight).named("gwbtn").beside()},
                    Line{memo("中文描述", goods.desc2, 2).width(24).phrases(),
                         memo("英文描述", goods.desc1, 2).width(24).phrases()},
                },
                Form{dealerPrices(), getimage("照片檔名", goods.photopath)},
            },
        .search = findGoods,
        .browse = browsing(goodsBrowseList),
        .print = [](Workstation& ws, const Document&,
                    const Rights& rights) { showPrintScreen(ws, goodsPrintScreen(), rights); },
        .commands = {button("複製", copyFromOther)
                         .named("copybtn")
                         .tip("按此鈕可拷貝已存在資料")
                         .enabledWhen(&Entry::isAdding)},
    };
}

} // namespace tarvo::masterdata
