#include "admin/maintenance/commands.h"

#include "framework/fields/desk.h"
#include "platform/tables/typed_sql.h"

#include <QEvent>
#include <QEventLoop>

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

/// Ends a wait when the window that it watches goes from the desk.
class WindowWatch : public QObject {
public:
    WindowWatch(QWidget& window, QEventLoop& waiting) : waiting_(waiting) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)
            waiting_.quit();
        return false;
    }

private:
    QEventLoop& waiting_;
};

/// Opens a screen and returns when it has closed.
void openAndWait(Workstation& ws, const QString& screen)
{
    ws.catalogue().open(ws, screen);
    if (Window* window = Desk::of(ws).find(screen); window && window->isVisible()) {
        QEventLoop waiting;
        const WindowWatch watch(*window, waiting);
        waiting.exec();
    }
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
    // Screens open once the command has ended, each after the one before has closed.
    QStringList screens;
    script->define("open", ScriptFunction{[&screens](const Arguments& a) {
                       screens += a[0].text();
                       return ScriptValue{};
                   }});
    script->define("table", Value{table});
    ScriptValue result;
    {
        // The console is for the maintenance of any folder.
        const auto anywhere = ws.anyPath();
        result = script->run(command, "command");
    }
    for (const QString& screen : screens)
        openAndWait(ws, screen);
    return result;
}

} // namespace tarvo::admin
