/*
 * Supplies the customer pick list, the search dialog, the browse list and the print screen with
 * its report. The search and the report look for an address text in the same set of addresses, so
 * changing that set affects both. On the print screen the code range and the address text decide
 * which customers appear, while the print style changes nothing but the layout.
 */
#include "masterdata/partner/customer.h"

#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {
namespace {

using st::ctm;

const TextField firstCode{"xbeginno", 10};
const TextField lastCode{"xendno", 10};
const TextField soughtAddress{"address", 60};
const NumberField printStyle{"prtstyle", 1}; ///< 1 the general list, 2 the address list.

// The list is built on the first call and kept, so the returned reference stays valid for as long
// as the program runs.
const std::vector<FieldOf<QString>>& addresses()
{
    // The invoice address is not among them.
    static const std::vector<FieldOf<QString>> searched{ctm.addressc, ctm.addresss, ctm.addresss2,
                                                        ctm.addresss3};
    return searched;
}

/// Whether an address holds `text`, every character of which stands for itself.
Condition anyAddressHolds(const QString& text)
{
    // The chain starts from a false condition, so that a customer matches through an address
    // alone; a true one would let everybody in. The result reads as 0 or the first address or the
    // second, and so on through all four.
    Condition holds{{"0"}};
    for (const FieldOf<QString>& field : addresses())
        holds = holds || contains(field, text);
    return holds;
}

/// The customers of the range that have the typed text in an address, in code order. Both
/// layouts take the same rows.
std::optional<Report> customerReport(Entry& e)
{
    // This only builds the query. The address condition can still be added after the order is set,
    // because nothing is read until `select` runs below.
    Query chosen = Query{ctm}.where(between(ctm.ctmno, e[firstCode], e[lastCode])).orderBy({ctm.ctmno});
    const QString sought = e[soughtAddress].trimmed();
    if (!sought.isEmpty())
        chosen.where(anyAddressHolds(sought));
    // Style 2 takes the address layout and every other value the general one. The range and the
    // trimmed text go along as named values, so a layout can state what was selected.
    return Report{e[printStyle] == 2 ? "rpctm1" : "rpctm",
                  e.db().select(chosen),
                  {{"xBeginno", e[firstCode]}, {"xEndno", e[lastCode]}, {"cAddress", sought}}};
}

} // namespace

PickList customerPickList()
{
    // Rows come from `ctm_sv` although the columns are named by the fields of `ctm`, so that view
    // has to offer these three. The dealer grade stands under the bare heading "*".
    return {st::ctm_sv,
            "客戶查詢視窗",
            {column("客戶代號", ctm.ctmno), column("客  戶  名  稱", ctm.ctmname), column("*", ctm.outside)}};
}

MasterQuery customerQuery()
{
    // The company address box searches the delivery addresses as well, so a customer may be found
    // whose company address lacks the text. The results show all four addresses, which lets the
    // user see where the match lies.
    return {
        .name = "outpcsfmt",
        .caption = "客戶資料查詢視窗",
        .key = ctm.ctmno,
        .boxes = {byCode("客戶代號", ctm.ctmno, seekctm),
                  byExactValue("統一編號", ctm.idno, ctm.idno, ctm.ctmno),
                  byBeginning("電        話", ctm.tel1, ctm.tel1),
                  byContents("客戶名稱", ctm.ctmname, {ctm.ctmname}, ctm.ctmname),
                  byContents("公司地址", ctm.addressc, addresses(), ctm.addressc)},
        .results = {"lookctm",
                    "客戶資料瀏覽視窗",
                    {column("客戶代號", ctm.ctmno), column("客戶名稱", ctm.ctmname), column("電話", ctm.tel1),
                     column("統一編號", ctm.idno), column("公  司  地  址", ctm.addressc),
                     column("送 貨 地 址 1", ctm.addresss), column("送 貨 地 址 2", ctm.addresss2),
                     column("送 貨 地 址 3", ctm.addresss3)}},
    };
}

BrowseList customerBrowseList()
{
    // The payment column is worked out for each row from two stored fields: payment type 1 with 30
    // days shows as "貨到30期票".
    const Formula terms = [](const Entry& e) { return Value{paymentTerms(e[ctm.paytype], e[ctm.payday])}; };
    return {
        .name = "lookctmbrs",
        .caption = "客戶基本資料瀏覽",
        .rows = Query{ctm},
        .columns = {column("客戶代號", ctm.ctmno), column("客  戶  名  稱", ctm.ctmname),
                    column("電      話", ctm.tel1), column("傳       真", ctm.fax1),
                    column("統一編號", ctm.idno), column("公司地址", ctm.addressc),
                    column("發票地址", ctm.addressr), column("送 貨 地 址 1", ctm.addresss),
                    column("送 貨 地 址 2", ctm.addresss2), column("送 貨 地 址 3", ctm.addresss3),
                    column("聯絡人", ctm.attention), column("行動電話", ctm.mobtel),
                    computed("付款方式", ctm.payment, terms), column("結帳日", ctm.debtday),
                    column("E-MAIL", ctm.email)},
        .sorts = {{"客戶代號", ctm.ctmno},
                  {"客戶名稱", ctm.ctmname},
                  {"統一編號", ctm.idno},
                  {"電話", ctm.tel1},
                  {"傳真", ctm.fax1},
                  {"公司地址", ctm.addressc}},
        .searchCaption = "速查",
    };
}

PrintScreen customerPrintScreen()
{
    // The boxes on this form are the fields that `customerReport` reads back. The style starts at
    // 1, so the general layout is printed unless the user picks the other.
    return {
        .name = "pctm",
        .caption = "客戶基本資料列印",
        .form =
            Form{
                codeRange("客戶代號 從", firstCode, lastCode, seekctm, ListPlace{2, 30}, ListPlace{2, 2}),
                text("地        址", soughtAddress),
                options("列印方式", printStyle, {"一 般", "地 址"}).initially(Value{Decimal{1}}),
            },
        .report = customerReport,
    };
}

} // namespace tarvo::masterdata
