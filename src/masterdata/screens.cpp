/*
 * Registers the master-data screens and pick lists in the catalogue, each under a key of its own.
 * The helper that is called decides the kind of entry: record screen, code grid, print screen or
 * pick list. Entries are handed over as functions, not as finished screens, so a new screen has to
 * be added here as well as written in its own unit.
 */
#include "masterdata/screens.h"

#include "masterdata/bom/bom.h"
#include "masterdata/codes/code_tables.h"
#include "masterdata/codes/credit_lines.h"
#include "masterdata/codes/footers.h"
#include "masterdata/goods/goods.h"
#include "masterdata/goods/goods_lists.h"
#include "masterdata/labels/barcode_labels.h"
#include "masterdata/labels/mailing_labels.h"
#include "masterdata/partner/customer.h"
#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "ctm", customerScreen);
    // One partnerScreen() serves two keys; the lambda supplies the family, since the helper is
    // given a function without arguments.
    addRecordScreen(catalogue, "sup", [] { return partnerScreen(suppliers()); });
    addRecordScreen(catalogue, "supg", [] { return partnerScreen(brokers()); });
    addCodeGrid(catalogue, "sales", salesScreen);
    addCodeGrid(catalogue, "stock", stockScreen);
    addCodeGrid(catalogue, "kind", kindScreen);
    addCodeGrid(catalogue, "account", accountScreen);
    addRecordScreen(catalogue, "goods", goodsScreen);
    addRecordScreen(catalogue, "bom", bomScreen);
    addCodeGrid(catalogue, "curtype", currencyScreen);
    addCodeGrid(catalogue, "bkcredit", creditLineScreen);
    addRecordScreen(catalogue, "sig", footerScreen);
    addPrintScreen(catalogue, "plabelc", customerLabelScreen);
    addPrintScreen(catalogue, "plabels", supplierLabelScreen);
    addPrintScreen(catalogue, "plabelg", goodsLabelScreen);
    // Registered through addScreen() directly, with a function that opens the label screen itself
    // from the workstation and the opening.
    catalogue.addScreen(
        "plabelg2", [](Workstation& ws, const Opening& opening) { open(ws, barcodeLabelScreen(), opening); });

    addPickList(catalogue, seekctm, customerPickList);
    addPickList(catalogue, seeksup, [] { return partnerPickList(suppliers()); });
    addPickList(catalogue, seeksupg, [] { return partnerPickList(brokers()); });
    addPickList(catalogue, seeksales, salesPickList);
    addPickList(catalogue, seekstock, stockPickList);
    addPickList(catalogue, seekbkcredit, creditLinePickList);
    addPickList(catalogue, seeksig, footerPickList);
    addPickList(catalogue, seekgood, goodsPickList);
    addPickList(catalogue, seekbom, bomPickList);
}

} // namespace tarvo::masterdata
