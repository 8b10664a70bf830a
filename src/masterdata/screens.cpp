#include "masterdata/screens.h"

#include "masterdata/codes/code_tables.h"
#include "masterdata/partner/customer.h"
#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "ctm", customerScreen);
    addRecordScreen(catalogue, "sup", [] { return partnerScreen(suppliers()); });
    addRecordScreen(catalogue, "supg", [] { return partnerScreen(brokers()); });
    addCodeGrid(catalogue, "curtype", currencyScreen);

    addPickList(catalogue, seekctm, customerPickList);
    addPickList(catalogue, seeksup, [] { return partnerPickList(suppliers()); });
    addPickList(catalogue, seeksupg, [] { return partnerPickList(brokers()); });
}

} // namespace tarvo::masterdata
