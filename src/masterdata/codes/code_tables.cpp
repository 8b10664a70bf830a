#include "masterdata/codes/code_tables.h"

#include "schema/ck.h"

namespace tarvo::masterdata {

using namespace st;

CodeGrid salesScreen()
{
    return {"sales",
            "業務員資料建立",
            sales_v,
            {text("業務代號", sales.salesno), text("業務名稱", sales.salesname)}};
}

/// The only one that takes input at once; Save waits for Edit all the same.
CodeGrid stockScreen()
{
    return {.name = "stock",
            .caption = "庫別資料建立",
            .view = stock_v,
            .columns = {text("庫別代號  ", stock.stno), text("庫別名稱", stock.stname)},
            .state = EditState::Editing};
}

/// A kind's name is its code. The list goes by the typed position, as text.
CodeGrid kindScreen()
{
    return {"kind", "產品類別建立系統", kind_v, {text("項次", kind.line_no), text("類別名稱 ", kind.kindno)}};
}

CodeGrid accountScreen()
{
    return {"account",
            "銀行基本資料建立系統",
            ck::account_v,
            {text("銀行代號", ck::account.accno).capitals(), text("銀行名稱", ck::account.accname),
             text("科目代號", ck::account.itemno)}};
}

CodeGrid currencyScreen()
{
    return {"curtype",
            "幣別資料建立",
            cur_v,
            {text("幣別代號", currency.curtype), number("匯 率", currency.exrate).mask("99999.9999")}};
}

PickList salesPickList()
{
    return {
        sales_sv, "業務選擇視窗", {column("業務代號", sales.salesno), column("業務名稱", sales.salesname)}};
}

PickList stockPickList()
{
    return {
        stock_sv, "庫別選擇視窗", {column("庫別代號", stock.stno), column("庫  別  名  稱", stock.stname)}};
}

} // namespace tarvo::masterdata
