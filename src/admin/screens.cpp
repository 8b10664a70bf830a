#include "admin/screens.h"

#include "admin/settings/company_title.h"

namespace tarvo::admin {

void addScreens(Catalogue& catalogue)
{
    catalogue.addScreen("settitle", settitle);
    catalogue.addScreen("versview", versview);
}

} // namespace tarvo::admin
