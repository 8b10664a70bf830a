#include "payables/screens.h"

#include "payables/letter/lc.h"

namespace tarvo::payables {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "lc", letterOfCreditScreen);

    addPickList(catalogue, seeklc, letterOfCreditPickList);
    addPickList(catalogue, seeklcno, lcNumberPickList);
}

} // namespace tarvo::payables
