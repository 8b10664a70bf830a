#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {

using st::sup;

RecordScreen supplierScreen()
{
    static const View byCode{"sup", View::Edit, sup.supno};
    return {
        .name = "sup",
        .caption = "廠商基本資料管理系統",
        .rules = {.header = &byCode, .acceptsBlankKey = true},
        .form =
            Form{
                Line{ownKey("廠商代號", sup.supno, seeksup), text("中文名稱", sup.supname)},
                Line{text("發票地址", sup.addressr).phrases()},
                Line{text("公司地址", sup.addressc).phrases()},
                Line{text("工廠地址", sup.addresss).phrases()},
                Line{text("統一編號", sup.idno), text("中文簡稱", sup.shortname),
                     text("負責人", sup.president)},
                Line{text("聯絡人", sup.attention), text("電        話", sup.tel1).phrases(),
                     text("/", sup.tel2).phrases()},
                Line{text("行    動", sup.mobtel), text("傳        真", sup.fax1).phrases(),
                     text("/", sup.fax2).phrases()},
                Line{text("郵遞區號", sup.areano), text("E_MAIL", sup.email)},
                Line{options("付款方式", sup.paytype, {"貨到", "月結"}),
                     spinner("天期票", sup.payday, 0, 999), spinner("結 帳 日", sup.debtday, 0, 31).beside(),
                     options("加值稅", sup.taxmark, {"三聯", "二聯", "零稅"})},
                memo("備        註", sup.rem).phrases(),
                separator(),
                Line{text("英文名稱", sup.esupname), text("英文簡稱", sup.abbrname).beside()},
                Line{text("英文地址", sup.addr1), text("", sup.addr2)},
                Line{text("", sup.addr3), text("", sup.addr4)},
            },
    };
}

PickList supplierPickList()
{
    return {
        st::sup_sv, "廠商選擇視窗", {column("廠商代號", sup.supno), column("廠  商  名  稱", sup.supname)}};
}

} // namespace tarvo::masterdata
