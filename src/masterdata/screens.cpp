#include "masterdata/screens.h"

#include "masterdata/bom/bom.h"
#include "masterdata/codes/code_tables.h"
#include "masterdata/goods/goods.h"
#include "masterdata/goods/goods_lists.h"
#include "masterdata/partner/supplier.h"

namespace tarvo::masterdata {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "sup", supplierScreen);
    addRecordScreen(catalogue, "goods", goodsScreen);
    addRecordScreen(catalogue, "bom", bomScreen);
    addCodeGrid(catalogue, "curtype", currencyScreen);

    addPickList(catalogue, seeksup, supplierPickList);
    addPickList(catalogue, seekgood, goodsPickList);
    addPickList(catalogue, seekbom, bomPickList);
}

} // namespace tarvo::masterdata
