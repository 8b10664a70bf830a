/*
 * Enters the administration screens and lists in the program's catalogue, from which they are
 * opened by name. Plain screens are given as opener functions, while record screens and pick lists
 * go through helpers that take the function describing them. The catalogue keeps one opener for a
 * name, in any letter case, so a second screen under a name used here would replace the first.
 */
#include "admin/screens.h"

#include "admin/addresses/address_tree.h"
#include "admin/backup/backup_screens.h"
#include "admin/console/console.h"
#include "admin/help/help_topics.h"
#include "admin/link/inventory_link.h"
#include "admin/maintenance/autondx.h"
#include "admin/phrases/phrases.h"
#include "admin/settings/company_title.h"
#include "admin/settings/settings_editor.h"
#include "admin/users/users.h"
#include "framework/forms/record_screen.h"

namespace tarvo::admin {

void addScreens(Catalogue& catalogue)
{
    catalogue.addScreen("qvtool", qvtool);
    catalogue.addScreen("setmark", setmark);
    catalogue.addScreen("settitle", settitle);
    catalogue.addScreen("versview", versview);
    catalogue.addScreen("pbackup", pbackup);
    catalogue.addScreen("preduce", preduce);
    catalogue.addScreen("autondx", autondx);
    catalogue.addScreen("delstck", delstck);
    catalogue.addScreen("addredit", addredit);
    addRecordScreen(catalogue, "usermark", userScreen);
    addRecordScreen(catalogue, "phrase", phraseScreen);
    addRecordScreen(catalogue, "helpqv", helpTopicScreen);

    // The key list is what a picker is found by: the id box of the usermark screen names seekuser
    // and so reaches userPickList.
    addPickList(catalogue, seekuser, userPickList);
    addPickList(catalogue, seekhelp, helpTopicPickList);
    addPhraseLists(catalogue);
}

} // namespace tarvo::admin
