/*
 * Registers the import cost record screen and its two pick lists in the catalogue that the caller
 * passes in.
 */
#include "importcost/screens.h"

#include "framework/forms/record_screen.h"
#include "importcost/sheet/incost.h"
#include "importcost/sheet/incost_lists.h"

namespace tarvo::importcost {

void addScreens(Catalogue& catalogue)
{
    addRecordScreen(catalogue, "incost", importCostScreen);

    addPickList(catalogue, seekincost, sheetPickList);
    addPickList(catalogue, seekipsg, receivingPickList);
}

} // namespace tarvo::importcost
