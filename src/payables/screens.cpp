/*
 * Registers the payables screens under string names and the pick lists under their key lists.
 * Builder functions are handed over, not called here. The write-off names, such as "dapay", are
 * repeated as the .name of the screens they build, so a rename touches both places.
 */
#include "payables/screens.h"

#include "payables/letter/lc.h"
#include "payables/repayment/bkpay.h"
#include "payables/writeoff/collection.h"
#include "payables/writeoff/lcpay.h"

namespace tarvo::payables {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "lc", letterOfCreditScreen);
    addRecordScreen(catalogue, "lcpay", lcWriteOffScreen);
    addRecordScreen(catalogue, "dapay", daWriteOffScreen);
    addRecordScreen(catalogue, "dppay", dpWriteOffScreen);
    addRecordScreen(catalogue, "ttpay", ttWriteOffScreen);
    addRecordScreen(catalogue, "bkpay", repaymentScreen);

    // The key fields of the forms name these same key lists; the L/C number field, for instance,
    // names seeklcno.
    addPickList(catalogue, seeklc, letterOfCreditPickList);
    addPickList(catalogue, seeklcno, lcNumberPickList);
    addPickList(catalogue, seeklcpay, lcWriteOffPickList);
    addPickList(catalogue, seekdapay, daWriteOffPickList);
    addPickList(catalogue, seekdppay, dpWriteOffPickList);
    addPickList(catalogue, seekttpay, ttWriteOffPickList);
    addPickList(catalogue, seekbrow, loanPickList);
    addPickList(catalogue, seekbkpay, repaymentPickList);
}

} // namespace tarvo::payables
