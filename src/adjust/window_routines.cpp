#include "adjust/window_routines.h"

#include "framework/fields/adjustment.h"
#include "framework/fields/desk.h"
#include "framework/fields/form_window.h"

#include <QApplication>
#include <QKeyEvent>

namespace tarvo::adjust {
namespace {

FormWindow* frontScreen(const Workstation& ws)
{
    return dynamic_cast<FormWindow*>(Desk::of(ws).front());
}

/// The member at a path such as "cmdmenu1.savebtn.Enabled" below the screen in front; false when
/// there is no such screen or member.
ScriptValue isSenabled(Workstation& ws, const Arguments& a)
{
    FormWindow* screen = frontScreen(ws);
    if (!screen)
        return Value{false};
    ScriptValue member = scriptObjectOf(*screen);
    for (const QString& name : a[0].text().split(u'.', Qt::SkipEmptyParts)) {
        const auto object = member.object();
        const auto next = object ? object->get(name) : std::nullopt;
        if (!next)
            return Value{false};
        member = *next;
    }
    return member;
}

} // namespace

void addWindowRoutines(Catalogue& catalogue)
{
    using enum Catalogue::Access;
    catalogue.addRoutine("isnullobj", reads, [](Workstation& ws, const Arguments& a) -> ScriptValue {
        return Value{Desk::of(ws).isnullobj(a[0].text())};
    });
    catalogue.addRoutine("isSenabled", reads, isSenabled);
    catalogue.addRoutine("tool_menu_model", reads, [](Workstation& ws, const Arguments&) -> ScriptValue {
        if (FormWindow* screen = frontScreen(ws))
            screen->showEditMenu({"剪  下", "覆  製", "貼 上", "全 選"}); // its own spelling of copy
        return {};
    });
    // Enter moves to the next line of an item grid while adding or editing.
    catalogue.addRoutine("appendkey", reads,
                         [](Workstation&, const Arguments& a) -> ScriptValue {
                             const int state = a[1].toInt();
                             if (a[0].toInt() == 13 && (state == 1 || state == 3))
                                 if (QWidget* target = QApplication::focusWidget())
                                     QApplication::postEvent(
                                         target,
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
                             return {};
                         },
                         {{0}, {1}});
}

} // namespace tarvo::adjust
