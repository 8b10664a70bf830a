#include "masterdata/screens.h"

#include "masterdata/codes/code_tables.h"
#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "sup", supplierScreen);
    addCodeGrid(catalogue, "curtype", currencyScreen);

    addPickList(catalogue, seeksup, supplierPickList);
}

} // namespace tarvo::masterdata
