/*
 * Supplies the windows around the import-cost sheet: the search by number, the browse list, two
 * pick lists and the printout. The search and the lists read stored records through the database,
 * while printing works from the document it is handed. For the report, the header is turned into
 * named values that must match the names used in the layout, and the lines go along as they are.
 */
#include "importcost/sheet/incost_lists.h"

#include "framework/output/print_screen.h"
#include "platform/values/text.h"

namespace tarvo::importcost {
namespace {

using ip::incost;
using st::inp;

// The key cell offers the stored sheets through `seekincost`, unlike the sheet's own key, which
// offers receivings. The number is looked up in the database when the user confirms.
Screen queryDialog()
{
    return {
        .name = "incostsfmt",
        .caption = "進口成本資料查詢",
        .form =
            Form{
                key("小提單號", incost.sgateno, seekincost),
                okAndCancel([](Entry& e) {
                    if (!e.db().exists(incost.sgateno, e[incost.sgateno]))
                        e.ws().msgbox("W資料不在檔內");
                }),
            },
        .formSet = stdforms,
    };
}

/// The charges and their names, which the layout knows as nWkpay, cOthname1, nFreight, cInname1 and so on.
const Field* const chargeFields[] = {
    &incost.wkpay,   &incost.postage, &incost.othname1, &incost.othname2, &incost.othname3, &incost.othpay1,
    &incost.othpay2, &incost.othpay3, &incost.freight,  &incost.house,    &incost.import,   &incost.driver,
    &incost.make,    &incost.smake,   &incost.stl,      &incost.gspay,    &incost.dppay,    &incost.workpay,
    &incost.loadpay, &incost.advpay,  &incost.othname4, &incost.othname5, &incost.othpay4,  &incost.othpay5,
    &incost.inname1, &incost.inname2, &incost.inname3,  &incost.inname4,  &incost.inname5,  &incost.inname6,
    &incost.inname7, &incost.inname8, &incost.inname9,  &incost.inname10, &incost.inname11, &incost.inname12};

/// The header's fields under the names that the layout knows them by.
NamedValues valuesOf(const Reader& db, const Row& sheet)
{
    // These names follow no single pattern, as `csgateno` beside `cCurtype` shows, so they are
    // written out by hand. A blank `supno` gives an empty name without a lookup.
    NamedValues values{
        {"csgateno", sheet[incost.sgateno]},
        {"dDatadate", sheet[incost.datadate]},
        {"cCurtype", sheet[incost.curtype]},
        {"nExrate", sheet[incost.exrate]},
        {"cSupno", sheet[incost.supno]},
        {"nIotax", sheet[incost.iotax]},
        {"nTotpay", sheet[incost.totpay]},
        {"nTotincost", sheet[incost.totincost]},
        {"nNtcost", sheet[incost.ntcost]},
        {"nAmount", sheet[incost.amount]},
        {"nTotgate", sheet[incost.totgate]},
        {"cRemark", sheet[incost.remark]},
        {"cSupname", isBlank(sheet[incost.supno])
                         ? QString()
                         : db.getname(sheet[incost.supno], ip::supg.supno, ip::supg.supname)},
    };
    // Adds the seventeen names and nineteen amounts of the charges, with the layout's name derived
    // from the field's own. For `gspay`, a number, the parts are "n", "G" and "spay", which give
    // nGspay; the text field `inname10` gives cInname10. Any type other than text gets the "n", so
    // a date or logical field does not belong in `chargeFields`. Renaming a charge field in the
    // schema also changes the name sent to the layout.
    for (const Field* charge : chargeFields) {
        const QString name = charge->name;
        values.emplace_back((charge->type == FieldType::Text ? u'c' : u'n') + name.left(1).toUpper() +
                                name.mid(1),
                            sheet.value(*charge));
    }
    return values;
}

} // namespace

// An empty result means that the user cancelled, which the caller can tell from a number that was
// entered.
std::optional<QString> findSheet(Workstation& ws)
{
    const auto asked = ask(ws, queryDialog());
    if (!asked)
        return std::nullopt;
    return (*asked)[incost.sgateno];
}

// One row for each sheet, from the header table alone, so the figures are the totals as last
// stored and nothing is worked out again.
BrowseList sheetBrowseList()
{
    return {
        .name = "lookincostbrs",
        .caption = "進口成本資料瀏覽",
        .rows = Query{incost},
        .columns = {column("小提單號", incost.sgateno), column("處理日期", incost.datadate),
                    amount("台幣成本", incost.ntcost), amount("付款費用合計", incost.totpay),
                    amount("進口費用合計", incost.totincost), amount("關稅", incost.totgate),
                    column("匯率", incost.exrate), column("幣別", incost.curtype),
                    amount("外幣總額", incost.amount)},
        .sorts = {{"小提單號", incost.sgateno}, {"處理日期", incost.datadate}},
        .formSet = "lookincostbrs",
    };
}

// Reads the view `incost_sv` but names its columns by the fields of `incost`, so the view has to
// carry each of the fields listed here.
PickList sheetPickList()
{
    return {ip::incost_sv,
            "國外進口成本查詢視窗",
            {column("小提單號", incost.sgateno), column("處理日期", incost.datadate),
             amount("外幣總額", incost.amount), column("幣別", incost.curtype),
             column("匯率", incost.exrate)}};
}

// Lists receivings rather than cost sheets, since a new sheet begins from a receiving. The
// customer's name is not among the fields of `inp` and is looked up by `ctmno`.
PickList receivingPickList()
{
    return {st::ipsgno_sv,
            "國外進貨小提單查詢視窗",
            {column("小提單號", inp.sgateno), column("進貨單號", inp.tradeno),
             column("進貨日期", inp.tradedate), shown("客戶名稱", st::ctm.ctmname, inp.ctmno),
             column("INVOICE", inp.invono), column("幣別", inp.curtype), column("匯率", inp.exrate),
             amount("進貨金額", inp.tamount)}};
}

// The report captures the sheet by value, so it does not depend on the caller's document still
// being there when it runs. The supplier's name is the exception to the copy: valuesOf() reads it
// from the database at that moment.
void printSheet(Workstation& ws, const Document& sheet, const Rights& rights)
{
    showPrintScreen(ws,
                    {
                        .name = "pincost",
                        .caption = "進口成本資料列印",
                        .report = [sheet](Entry& e) -> std::optional<Report> {
                            return Report{"rpincost", sheet.lines, valuesOf(e.db(), sheet.header)};
                        },
                    },
                    rights);
}

} // namespace tarvo::importcost
