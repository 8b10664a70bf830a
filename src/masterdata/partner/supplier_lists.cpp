/*
 * Builds the pick list, query, browse list and print screen that suppliers and customs brokers
 * share. Each function reads its table, captions and views from the PartnerFamily it is given, so
 * one definition serves both tables and a column added here appears for both. The print screen
 * asks for a first and a last code, and partnerReport() selects the rows between them.
 */
#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {
namespace {

/// The query's address box is wider than the suppliers' addresses, as the customers' is.
const TextField soughtAddress{"addressc", 60};

// These two belong to no table: the print screen asks for them, and partnerReport() uses them both
// to select the rows and as parameters of the report.
const TextField firstCode{"xbeginno", 10};
const TextField lastCode{"xendno", 10};

/// Every partner of the range, in the order the rows are stored.
Report partnerReport(const PartnerFamily& family, const Entry& e)
{
    const st::Partner& t = family.table;
    return {family.layout,
            e.db().select(Query{t}.where(between(t.supno, e[firstCode], e[lastCode]))),
            {{"xBeginno", e[firstCode]}, {"xEndno", e[lastCode]}}};
}

} // namespace

PickList partnerPickList(const PartnerFamily& family)
{
    const st::Partner& t = family.table;
    return {family.pickView,
            family.pickCaption,
            {column(family.codeCaption, t.supno), column(family.nameHeading, t.supname)}};
}

MasterQuery partnerQuery(const PartnerFamily& family)
{
    const st::Partner& t = family.table;
    return {
        .name = family.queryName,
        .caption = family.queryCaption,
        .key = t.supno,
        .boxes = {byCode(family.codeCaption, t.supno, family.codes),
                  byExactValue("統一編號", t.idno, t.idno, t.supno),
                  byBeginning("電        話", t.tel1, t.tel1),
                  byContents(family.queryNameCaption, t.supname, {t.supname}, t.supname),
                  byContents("公司地址", soughtAddress, {t.addressc}, t.addressc)},
        .results = {family.resultsName,
                    family.resultsCaption,
                    {column(family.codeCaption, t.supno), column(family.nameHeading, t.supname),
                     column("電      話", t.tel1), column("統一編號", t.idno),
                     column("公  司  地  址", t.addressc)}},
        .cancelLeadsToFirst = true,
    };
}

BrowseList partnerBrowseList(const PartnerFamily& family)
{
    const st::Partner& t = family.table;
    // The formula runs after this function has returned. Its captured reference binds to the
    // family's table object, not to the local name t, so that table must live as long as the list.
    const Formula terms = [&t](const Entry& e) { return Value{paymentTerms(e[t.paytype], e[t.payday])}; };
    // The sort by name takes its caption from the list heading with the padding spaces removed: a
    // heading such as "名   稱" is offered as "名稱".
    return {
        .name = family.browseName,
        .caption = family.browseCaption,
        .rows = Query{t},
        .columns = {column(family.codeCaption, t.supno), column(family.nameHeading, t.supname),
                    column("電      話", t.tel1), column("傳       真", t.fax1), column("統一編號", t.idno),
                    column("公司地址", t.addressc), column("發票地址", t.addressr),
                    column(family.thirdAddressHeading, t.addresss), column("聯絡人", t.attention),
                    column("行動電話", t.mobtel), computed("付款方式", t.payment, terms),
                    column("結帳日", t.debtday), column("E-MAIL", t.email)},
        .sorts = {{family.codeCaption, t.supno},
                  {family.nameHeading.simplified().remove(' '), t.supname},
                  {"統一編號", t.idno},
                  {"電話", t.tel1},
                  {"傳真", t.fax1},
                  {"公司地址", t.addressc}},
    };
}

PrintScreen partnerPrintScreen(const PartnerFamily& family)
{
    // The report keeps a reference to the family, so the family must outlive the screen; a
    // temporary would dangle.
    return {
        .name = family.printName,
        .caption = family.printCaption,
        .form = Form{codeRange(family.codeCaption + " 從", firstCode, lastCode, family.codes, ListPlace{3, 5},
                               ListPlace{2, 3})},
        .report = [&family](Entry& e) -> std::optional<Report> { return partnerReport(family, e); },
    };
}

} // namespace tarvo::masterdata
