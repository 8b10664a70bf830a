#include "reports/screens.h"

#include "reports/orders/order_reports.h"

namespace tarvo::reports {

void addScreens(Catalogue& catalogue)
{
    addPrintScreen(catalogue, "pdaypo", orderLinesScreen);
    addPrintScreen(catalogue, "ppobal", deliveryStateScreen);
}

} // namespace tarvo::reports
