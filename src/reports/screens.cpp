#include "reports/screens.h"

#include "reports/orders/order_reports.h"
#include "reports/receivings/receiving_reports.h"

namespace tarvo::reports {

void addScreens(Catalogue& catalogue)
{
    addPrintScreen(catalogue, "pdaypo", orderLinesScreen);
    addPrintScreen(catalogue, "ppobal", deliveryStateScreen);

    addPrintScreen(catalogue, "pdayi", receivingLinesScreen);
    addPrintScreen(catalogue, "pdayis", supplierReceivingsScreen);
    addPrintScreen(catalogue, "pdayig", goodsReceivingsScreen);
    addPrintScreen(catalogue, "pdayia", receivingTotalsScreen);
}

} // namespace tarvo::reports
