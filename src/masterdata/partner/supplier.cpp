/*
 * Runs suppliers and customs brokers through one shared record screen. What differs between them,
 * such as the table, the view, the captions and the dialog names, is gathered in a family object,
 * and the screen is built from whichever family it is given. The screen keeps pointers and
 * references into that object, so a family has to outlive the screens made from it. The wording of
 * payment terms is also kept here, and the customer browse list uses it too.
 */
#include "masterdata/partner/supplier.h"

#include "masterdata/partner/address.h"

namespace tarvo::masterdata {

const PartnerFamily& suppliers()
{
    // Static, because `partnerScreen` takes the address of `records` and its functions refer to
    // the family long after the call has returned. The third address has a caption for the form
    // and a separate heading, since suppliers word the two differently.
    static const PartnerFamily family{
        .table = st::sup,
        .records = {"sup", View::Edit, st::sup.supno},
        .pickView = st::sup_sv,
        .codes = seeksup,
        .screen = "sup",
        .caption = "廠商基本資料管理系統",
        .codeCaption = "廠商代號",
        .nameHeading = "廠  商  名  稱",
        .queryNameCaption = "廠商名稱",
        .thirdAddressCaption = "工廠地址",
        .thirdAddressHeading = "送 貨 地 址 1",
        .queryName = "supssfmt",
        .queryCaption = "廠商資料查詢",
        .resultsName = "looksup",
        .resultsCaption = "廠商資料瀏覽視窗",
        .browseName = "looksupbrs",
        .browseCaption = "廠商基本資料瀏覽",
        .printName = "psup",
        .printCaption = "廠商基本資料列印",
        .layout = "rpsup",
        .pickCaption = "廠商選擇視窗",
    };
    return family;
}

const PartnerFamily& brokers()
{
    // Brokers live in a table of their own but fill in the same family members, so the shared
    // screen needs no branch for them. Here the third address has the same wording in both places.
    static const PartnerFamily family{
        .table = ip::supg,
        .records = {"supg", View::Edit, ip::supg.supno},
        .pickView = ip::supg_sv,
        .codes = seeksupg,
        .screen = "supg",
        .caption = "報關行基本資料管理系統",
        .codeCaption = "報關行代號",
        .nameHeading = "報關行名稱",
        .queryNameCaption = "中文名稱",
        .thirdAddressCaption = "通訊地址",
        .thirdAddressHeading = "通訊地址",
        .queryName = "supgsfmt",
        .queryCaption = "報關行資料查詢",
        .resultsName = "looksupg",
        .resultsCaption = "報關行資料瀏覽視窗",
        .browseName = "looksupgbrs",
        .browseCaption = "報關行資料瀏覽",
        .printName = "psupg",
        .printCaption = "報關行基本資料列印",
        .layout = "rpsupg",
        .pickCaption = "報關行選擇視窗",
    };
    return family;
}

// Payment type 1 with 30 days gives "貨到30期票", and type 2 with 60 days gives "月結60期票". Any type
// other than 1 counts as monthly, an unset 0 included.
QString paymentTerms(const Decimal& paytype, const Decimal& payday)
{
    // The cheque term follows either way: payment on delivery may be made by a post-dated cheque too.
    return (paytype == 1 ? "貨到" : "月結") + payday.toString() + "期票";
}

RecordScreen partnerScreen(const PartnerFamily& family)
{
    // A reference, not a copy: the address buttons below hold on to the fields they are given, and
    // those of a local copy would vanish with this call.
    const st::Partner& t = family.table;
    // Each address line joins a box with phrases to the button that appends a composed address, so
    // the three address lines behave alike.
    const auto address = [](const QString& caption, const TextField& field) {
        return Line{text(caption, field).phrases(), addressButton(field)};
    };
    // There is no completion step as there is for customers, so a save adds no correction of its
    // own here. Search, browse and print are wrapped in functions because what they build needs
    // the family as an argument. They capture it by reference, so a temporary family must not be
    // passed in.
    return {
        .name = family.screen,
        .caption = family.caption,
        .rules = {.header = &family.records, .acceptsBlankKey = true},
        .form =
            Form{
                Line{ownKey(family.codeCaption, t.supno, family.codes), text("中文名稱", t.supname)},
                address("發票地址", t.addressr),
                address("公司地址", t.addressc),
                address(family.thirdAddressCaption, t.addresss),
                Line{text("統一編號", t.idno), text("中文簡稱", t.shortname), text("負責人", t.president)},
                Line{text("聯絡人", t.attention), text("電        話", t.tel1).phrases(),
                     text("/", t.tel2).phrases()},
                Line{text("行    動", t.mobtel), text("傳        真", t.fax1).phrases(),
                     text("/", t.fax2).phrases()},
                Line{text("郵遞區號", t.areano), text("E_MAIL", t.email)},
                Line{options("付款方式", t.paytype, {"貨到", "月結"}), spinner("天期票", t.payday, 0, 999),
                     spinner("結 帳 日", t.debtday, 0, 31).beside(),
                     options("加值稅", t.taxmark, {"三聯", "二聯", "零稅"})},
                memo("備        註", t.rem).phrases(),
                separator(),
                Line{text("英文名稱", t.esupname), text("英文簡稱", t.abbrname).beside()},
                Line{text("英文地址", t.addr1)},
                Line{text("", t.addr2)},
                Line{text("", t.addr3)},
                Line{text("", t.addr4)},
            },
        .search = querying([&family] { return partnerQuery(family); }),
        .browse = browsingMasters([&family] { return partnerBrowseList(family); }),
        .print = [&family](Workstation& ws, const Document&,
                           const Rights& rights) { showPrintScreen(ws, partnerPrintScreen(family), rights); },
    };
}

} // namespace tarvo::masterdata
