#include "common/qvsub.h"

#include "common/workstation.h"
#include "schema/tables.h"

namespace tarvo {
namespace {

/// (key, table, key field, result field)
ScriptValue getname(Workstation& ws, const Arguments& a)
{
    const Table& table = tableNamed(a[1].text());
    const Field& key = fieldNamed(table, a[2].text());
    const Field& result = fieldNamed(table, a[3].text());
    const Value found = ws.db().lookUp(key.parse(a[0].text()).value_or(key.blank()), key, result);
    return found.isMissing() ? result.blank() : found;
}

} // namespace

void addSharedProcedures(Catalogue& catalogue)
{
    const auto add = [&](const char* name, std::function<Value(Workstation&, const Arguments&)> routine) {
        catalogue.addRoutine(
            name, [routine](Workstation& ws, const Arguments& a) { return ScriptValue{routine(ws, a)}; });
    };
    add("msgbox", [](Workstation& ws, const Arguments& a) { return int(ws.msgbox(a[0].text())); });
    add("getmark", [](Workstation& ws, const Arguments& a) {
        return ws.settings().getmark(a[0].toInt(), a[1].toInt());
    });
    add("get2mark", [](Workstation& ws, const Arguments& a) {
        return ws.settings().get2mark(a[0].toInt(), a[1].toInt());
    });
    add("getNmark", [](Workstation& ws, const Arguments& a) {
        return ws.settings().getNmark(char('0' + a[0].toInt() % 10), a[1].toInt(), a[2].toInt());
    });
    add("getimk", [](Workstation&, const Arguments& a) {
        return getimk(std::min(a[0].toInt(), 40), std::min(a[1].toInt(), 20));
    });
    add("getdate", [](Workstation&, const Arguments& a) { return getdate(a[0].text()); });
    add("dtoc", [](Workstation& ws, const Arguments& a) {
        return a[0].value().toString(ws.settings().dateFormat());
    });
    catalogue.addRoutine("getname", getname);
    catalogue.addRoutine("getfldname", getname);
}

} // namespace tarvo
