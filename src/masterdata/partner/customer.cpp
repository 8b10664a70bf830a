/*
 * Describes the customer master data screen and holds the rule for the dealer grade. The rule acts
 * twice: leaving the grade box resets a bad grade with a message, and completing a save clears the
 * grade when dealer prices are off. The bounds themselves sit in a function that returns the
 * message instead of showing it, so callers decide what to do with it.
 */
#include "masterdata/partner/customer.h"

#include "masterdata/partner/address.h"

namespace tarvo::masterdata {
namespace {

using st::ctm;

/// A grade out of bounds becomes 0, with a word.
void checkDealerGrade(Entry& e)
{
    // With dealer prices on, a 7 brings up the message and turns into 0, a grade that passes under
    // either setting.
    if (const auto fault = dealerGradeFault(e.settings(), e[ctm.outside])) {
        e.set(ctm.outside, 0);
        e.ws().msgbox(*fault);
    }
}

/// Without dealer prices the grade is stored as 0, whatever was typed.
void clearDealerGrade(Saving& saving)
{
    // Leaving the box is not enough of a guard: a customer stored with grade 3 while dealer prices
    // were on may be saved later without the box being touched. That grade is set to 0 here,
    // without a message.
    if (!saving.settings.is(option::dealerPrices, '1'))
        saving.document.header.set(ctm.outside, 0);
}

Item address(const QString& caption, const TextField& field)
{
    // The button keeps a reference to `field`, so pass a field that outlives the screen, such as a
    // table's member, and not a local one.
    return Line{text(caption, field), addressButton(field)};
}

} // namespace

std::optional<QString> dealerGradeFault(const Settings& settings, const Decimal& grade)
{
    if (settings.is(option::dealerPrices, '1')) {
        // Both ends are allowed: 0 and 5 pass, -1 and 6 are refused.
        if (grade < 0 || grade > 5)
            return "S輸入錯誤請重新輸入";
    } else if (!grade.isZero()) {
        return "S系統參數設定無盤商價,盤商等級應屬0";
    }
    return std::nullopt;
}

RecordScreen customerScreen()
{
    // The row is edited directly, so that a save over another workstation's change fails.
    static const View records{"ctm", View::Edit, ctm.ctmno};
    // `rules.header` holds the address of `records`, which is why that view is static: a local one
    // would be gone once this function returns.
    return {
        .name = "ctm",
        .caption = "客戶基本資料管理系統",
        .rules = {.header = &records, .acceptsBlankKey = true, .complete = clearDealerGrade},
        .form =
            Form{
                Line{ownKey("客戶代號", ctm.ctmno, seekctm), text("客戶名稱", ctm.ctmname).phrases()},
                Line{text("簡        稱", ctm.shortname), text("統一編號", ctm.idno),
                     text("負責人", ctm.president)},
                address("發票地址", ctm.addressr),
                address("公司地址", ctm.addressc),
                address("送貨地址 1", ctm.addresss),
                address("2", ctm.addresss2),
                address("3", ctm.addresss3),
                Line{text("聯絡人", ctm.attention), text("業務代號", ctm.salesno),
                     text("郵遞區號", ctm.areano)},
                Line{text("電        話", ctm.tel1), text("/", ctm.tel2), text("行    動", ctm.mobtel)},
                Line{text("傳        真", ctm.fax1), text("/", ctm.fax2), text("E_MAIL", ctm.email)},
                Line{options("付款方式", ctm.paytype, {"貨到", "月結"}),
                     spinner("天期票", ctm.payday, 0, 999), spinner("結 帳 日", ctm.debtday, 0, 31).beside(),
                     options("加值稅", ctm.taxmark, {"三聯", "二聯", "零稅"})},
                Line{number("信用額度", ctm.credit), number("使用額度", ctm.usecredit).readOnly(),
                     text("區  域  別", ctm.placeno)},
                Line{number("折       數", ctm.discrate).suffix("％ "),
                     number("盤商等級", ctm.outside).mask("9").suffix("(0～ 5)").onLeave(checkDealerGrade),
                     text("帳    號", ctm.taccount)},
                Line{memo("往來銀行", ctm.tbkname, 2).phrases(), memo("備        註", ctm.rem, 2).phrases()},
            },
        .search = querying(customerQuery),
        .browse = browsingMasters(customerBrowseList),
        .print = [](Workstation& ws, const Document&,
                    const Rights& rights) { showPrintScreen(ws, customerPrintScreen(), rights); },
    };
}

} // namespace tarvo::masterdata
