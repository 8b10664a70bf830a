/*
 * Fills a catalogue with the report screens, grouped as orders, receivings, payables, loans and
 * import cost, and rankings. Each entry pairs a key with a function that builds the screen.
 */
#include "reports/screens.h"

#include "reports/loans/loan_reports.h"
#include "reports/orders/order_reports.h"
#include "reports/payables/payables_reports.h"
#include "reports/rankings/rankings.h"
#include "reports/receivings/receiving_reports.h"

namespace tarvo::reports {

void addScreens(Catalogue& catalogue)
{
    addPrintScreen(catalogue, "pdaypo", orderLinesScreen);
    addPrintScreen(catalogue, "ppobal", deliveryStateScreen);

    // These keys repeat the names that the receiving screens carry themselves; the two are written
    // separately, so a rename touches both places.
    addPrintScreen(catalogue, "pdayi", receivingLinesScreen);
    addPrintScreen(catalogue, "pdayis", supplierReceivingsScreen);
    addPrintScreen(catalogue, "pdayig", goodsReceivingsScreen);
    addPrintScreen(catalogue, "pdayia", receivingTotalsScreen);

    // One screen under two captions, printing one layout.
    addPrintScreen(catalogue, "plcvalid", [] { return lettersOfCreditScreen("plcvalid", "L/C有效期限表"); });
    // The builder takes a name and a caption, so a lambda without parameters supplies them.
    addPrintScreen(catalogue, "pdlct", [] { return lettersOfCreditScreen("pdlct", "期間L/C總表"); });
    addPrintScreen(catalogue, "pdlcpay", lcWriteOffsScreen);
    addPrintScreen(catalogue, "pddapay", daWriteOffsScreen);
    addPrintScreen(catalogue, "pddppay", dpWriteOffsScreen);
    addPrintScreen(catalogue, "pdttpay", ttWriteOffsScreen);

    addPrintScreen(catalogue, "pdbkpay", repaymentsScreen);
    addPrintScreen(catalogue, "pdbkbro", loansDueScreen);
    addPrintScreen(catalogue, "pdincost", importCostScreen);

    // Here too the keys equal the names set in the two `Ranking` values.
    addPrintScreen(catalogue, "psuptot", supplierRankingScreen);
    addPrintScreen(catalogue, "pigtot", goodsRankingScreen);
}

} // namespace tarvo::reports
