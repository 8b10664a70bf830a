#include "admin/screens.h"

#include "admin/backup/backup_screens.h"
#include "admin/settings/company_title.h"

namespace tarvo::admin {

void addScreens(Catalogue& catalogue)
{
    catalogue.addScreen("settitle", settitle);
    catalogue.addScreen("versview", versview);
    catalogue.addScreen("pbackup", pbackup);
    catalogue.addScreen("preduce", preduce);
}

} // namespace tarvo::admin
