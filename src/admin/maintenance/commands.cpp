#include "admin/maintenance/commands.h"

#include "platform/tables/typed_sql.h"

namespace tarvo::admin {
namespace {

Sql::Parameter parameterOf(const ScriptValue& argument)
{
    const Value value = argument.value();
    if (value.is<Decimal>())
        if (const auto whole = value.as<Decimal>().toScaled(0);
            whole && Decimal(*whole) == value.as<Decimal>())
            return *whole;
    if (value.is<bool>())
        return std::int64_t(value.as<bool>());
    if (value.is<Date>())
        return value.as<Date>().toIso();
    return value.toString();
}

} // namespace

ScriptValue runCommand(Workstation& ws, const QString& command, const QString& table)
{
    const std::unique_ptr<Script> script = ws.newScript();
    script->define("sql", ScriptFunction{[&ws](const Arguments& a) {
                       Sql sql{a[0].text()};
                       for (std::size_t index = 1; index < a.all().size(); ++index)
                           sql.parameters.push_back(parameterOf(a[index]));
                       return ScriptValue::of(runTyped(ws.db(), sql));
                   }});
    script->define("table", Value{table});
    return script->run(command, "command");
}

} // namespace tarvo::admin
