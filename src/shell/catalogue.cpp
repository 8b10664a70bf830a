/*
 * Fills one catalogue by passing it to each module in turn, and adds the help screen itself.
 */
#include "shell/catalogue.h"

#include "adjust/screens.h"
#include "admin/screens.h"
#include "common/qvsub.h"
#include "framework/output/printer_setup.h"
#include "importcost/screens.h"
#include "masterdata/screens.h"
#include "payables/screens.h"
#include "purchasing/screens.h"
#include "reports/screens.h"
#include "shell/help.h"

namespace tarvo {

Catalogue wholeCatalogue()
{
    Catalogue catalogue;
    addSharedProcedures(catalogue);
    addOutputServices(catalogue);
    masterdata::addScreens(catalogue);
    purchasing::addScreens(catalogue);
    payables::addScreens(catalogue);
    importcost::addScreens(catalogue);
    reports::addScreens(catalogue);
    admin::addScreens(catalogue);
    adjust::addScreens(catalogue);
    // The bar menu disables a function with rights whose screen has no entry in the catalogue
    // under its name.
    catalogue.addScreen("help", openHelp);
    return catalogue;
}

} // namespace tarvo
