/*
 * Draws the maintenance dialog and supplies the helpers its two actions use. Each button passes
 * the trimmed work text to a function the caller gave in the panel. The buttons do not call
 * whileAlone, so an action that needs the databases to itself must do so. Progress travels through
 * two fields of the entry, which showProgress sets and the bar and percentage controls read on
 * refresh.
 */
#include "admin/maintenance/panel.h"

#include "framework/fields/control.h"
#include "framework/fields/desk.h"
#include "framework/fields/form_window.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace tarvo::admin {

const TextField gendbcText{"gendbctext", 64};

namespace {

const TextField percentage{"percentage", 5};
const NumberField done{"done", 5};

Item progressBar()
{
    return embedded(
        [](Entry&) {
            auto* bar = new QProgressBar;
            bar->setTextVisible(false);
            bar->setRange(0, 1000);
            bar->setMinimumWidth(320);
            return bar;
        },
        false,
        [](QWidget& widget, const Entry& e) {
            static_cast<QProgressBar&>(widget).setValue(e[done].toInt());
        });
}

} // namespace

void showProgress(Entry& e, int count, int total)
{
    // The bar counts in thousandths and the text in hundredths, both rounded down: 3 of 8 gives
    // 375 and "  37%". With a total of zero both show 0 rather than divide by it.
    e.set(done, Decimal(total == 0 ? 0 : 1000 * count / total));
    e.set(percentage, QString::number(total == 0 ? 0 : 100 * count / total).rightJustified(4) + "%");
    e.window().refresh();
    // The action runs on the window's own thread, so the bar repaints only if events are handled
    // here. User input is held back, or a button could start a second action inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool isOnlyScreen(const Workstation& ws)
{
    // The console, which opens the maintenance screens, holds no data.
    return std::ranges::count_if(Desk::of(ws).windows(),
                                 [](const Window* window) { return window->objectName() != "qvtool"; }) <= 1;
}

void whileAlone(Entry& e, const std::function<void()>& action)
{
    Workstation& ws = e.ws();
    // Another screen of this workstation counts as a user too.
    if (!isOnlyScreen(ws) || !ws.tryExclusiveUse())
        throw Refusal("W本系統目前有使用使用中,請使用者離線後,再執行");
    // Set only once exclusive use is gained, so a refusal releases nothing, while an action that
    // throws still gives it back.
    const auto shared = qScopeGuard([&] { ws.endExclusiveUse(); });
    action();
}

void openMaintenancePanel(Workstation& ws, const Opening& opening, const MaintenancePanel& panel)
{
    Items lines{
        label("注   意"),
        label("執行本功能,系統必需於專用狀況下,"),
        label("請確認無使用者,進入本系統,否則會"),
        label("造成資料遺失,產生系統程式錯誤."),
        text("暫存目錄", gendbcText).initially(Value{QString("BAK\\")}),
        Line{progressBar(), text("", percentage).readOnly().width(6)},
    };
    lines.insert(lines.end(), panel.more.begin(), panel.more.end());
    const auto act = [](const std::function<void(Entry&, const QString&)>& action) {
        return [action](Entry& e) { action(e, e[gendbcText].trimmed()); };
    };
    lines.push_back(Strip{button("執行維護", act(panel.maintain)).icon("index"),
                          button("結構更新", act(panel.update)).icon("restore"), spacer(),
                          button("離     開", [](Entry& e) { e.close(); }).icon("close").cancels()});
    ask(ws, {.name = panel.name, .caption = panel.caption, .form = Form(lines)}, opening.rights);
}

} // namespace tarvo::admin
