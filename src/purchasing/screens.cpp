/*
 * Enters the purchasing screens and pick lists in the caller's catalogue. Record screens go in
 * under a text name and pick lists under a `seek` constant, each with the function that supplies
 * it.
 */
#include "purchasing/screens.h"

#include "purchasing/credit/credit.h"
#include "purchasing/inquiry/squot.h"
#include "purchasing/order/order_lists.h"
#include "purchasing/order/po.h"
#include "purchasing/receiving/input.h"
#include "purchasing/receiving/receiving_lists.h"
#include "purchasing/requisition/prepo.h"
#include "purchasing/requisition/requisition_lists.h"

namespace tarvo::purchasing {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "po", orderScreen);
    addRecordScreen(catalogue, "input", receivingScreen);
    addRecordScreen(catalogue, "credit", creditScreen);
    addRecordScreen(catalogue, "prepo", requisitionScreen);
    addRecordScreen(catalogue, "squot", inquiryScreen);

    // Forms refer to a pick list by its constant, so a list must be registered under the same one
    // they use.
    addPickList(catalogue, seekpo, orderPickList);
    addPickList(catalogue, seekinp, receivingPickList);
    addPickList(catalogue, seekpitem, orderLinePickList);
    addPickList(catalogue, seekcredit, creditPickList);
    addPickList(catalogue, seeksalc, customerOrderPickList);
    addPickList(catalogue, seekprepo, requisitionPickList);
}

} // namespace tarvo::purchasing
