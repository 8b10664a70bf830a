/*
 * Opens screens and pick lists by name, and throws Error for a name that has not been added.
 */
#include "common/catalogue.h"

namespace tarvo {

void Catalogue::open(Workstation& ws, const QString& screen, const Opening& opening) const
{
    if (!hasScreen(screen))
        throw Error("沒有此畫面:" + screen);
    // On a const map a missing key would give an empty function, and calling that throws
    // std::bad_function_call; hence the check above.
    screens_[screen.toLower()](ws, opening);
}

std::optional<Row> Catalogue::pick(Workstation& ws, const KeyList& list, const QString& from,
                                   std::optional<ListPlace> at) const
{
    if (!pickers_.contains(list.pshowform))
        throw Error(QString("沒有此畫面:") + list.pshowform);
    return pickers_[list.pshowform](ws, from, at.value_or(list.at));
}

void Catalogue::adjust(Workstation& ws, const QString& screen) const
{
    // For "phrase" this opens "scr_phrase" if there is one, else "scr_stdadj"; both get "phrase"
    // as argument.
    open(ws, hasScreen("scr_" + screen) ? "scr_" + screen : "scr_stdadj", {.argument = screen});
}

} // namespace tarvo
