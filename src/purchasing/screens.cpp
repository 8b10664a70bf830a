#include "purchasing/screens.h"

#include "purchasing/order/order_lists.h"
#include "purchasing/order/po.h"

namespace tarvo::purchasing {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "po", orderScreen);

    addPickList(catalogue, seekpo, orderPickList);
}

} // namespace tarvo::purchasing
