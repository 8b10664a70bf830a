/*
 * Provides the entry grid, pick list and printout of the banks' credit lines. The grid and the
 * pick list show what is left of each limit through the same balance(), which is worked out for
 * display and not stored. The printout reads the database by a range of bank codes.
 */
#include "masterdata/codes/credit_lines.h"

#include "framework/output/print_screen.h"

namespace tarvo::masterdata {
namespace {

using namespace st;

const TextField firstBank{"xbeginno", 4};
const TextField lastBank{"xendno", 4};

/// What is left of the limit. The used amount is the one read with the grid.
Value balance(const Entry& e)
{
    // A limit of 1000000 with 250000.40 used leaves 749999.60, shown as 750000. Nothing holds the
    // result at 0, so a limit that is overdrawn shows a negative balance.
    return (e[bkcredit.canpay] - e[bkcredit.usepay]).rounded(0);
}

/// Only saved lines are printed: what the grid still holds is not.
Report creditLines(Entry& e)
{
    const Query lines =
        Query{bkcredit}.where(between(bkcredit.bankno, e[firstBank], e[lastBank])).orderBy({bkcredit.bankno});
    return {"rpbkcredit", e.db().select(lines), {{"xBeginno", e[firstBank]}, {"xEndno", e[lastBank]}}};
}

PrintScreen printScreen()
{
    return {.name = "pbkcredit",
            .caption = "銀行額度資料列印",
            .form = Form{codeRange("銀行代號 從", firstBank, lastBank, seekbkcredit)},
            .report = creditLines};
}

} // namespace

CodeGrid creditLineScreen()
{
    // The choices come from the currency table, codes only, so a new currency has to be entered
    // there first.
    const Query currencies = Query{currency}.only({currency.curtype}).orderBy({currency.curtype});
    return {
        .name = "bkcredit",
        .caption = "銀行信用額度管理系統",
        .view = bkcredit_v,
        .columns = {text("銀行代號", bkcredit.bankno), text("銀行名稱", bkcredit.bankname),
                    text("額度性質", bkcredit.captype), number("USANCE", bkcredit.usance).mask("999"),
                    combo("幣別", bkcredit.curtype, currencies),
                    number("額度", bkcredit.canpay).mask("999999999"),
                    computed("餘額", bkcredit.canpay, balance).mask("999999999")},
        .print = [](Workstation& ws, const Rights& rights) { showPrintScreen(ws, printScreen(), rights); },
    };
}

PickList creditLinePickList()
{
    return {bkcredit_sv,
            "銀行選擇視窗",
            {column("銀行代號", bkcredit.bankno), column("銀行名稱", bkcredit.bankname),
             column("額度性質", bkcredit.captype), column("USANCE", bkcredit.usance),
             column("幣別", bkcredit.curtype), number("信用額度", bkcredit.canpay).mask("999999999"),
             computed("餘額", bkcredit.canpay, balance).mask("999999999")}};
}

} // namespace tarvo::masterdata
