/*
 * Reads the topics once, then shows them as a list beside a read-only memo; one rule copies the
 * current row's details into the memo, both on opening and on a change of row.
 */
#include "shell/help.h"

#include "framework/fields/desk.h"
#include "framework/fields/screen.h"
#include "framework/lists/list_control.h"

namespace tarvo {

void openHelp(Workstation& ws, const Opening& opening)
{
    using ip::helpqv;

    // A help window that is already open goes first, so that a second call shows the topic it asks
    // for.
    if (Window* shown = Desk::of(ws).find("help"))
        shown->dismiss();
    const Rows topics = ws.db().select(Query{helpqv}.orderBy({helpqv.context, helpqv.helpno}));
    // The argument has to equal the topic exactly; an unknown one falls back to row 0.
    const auto wanted =
        std::ranges::find(topics, opening.argument, [](const Row& row) { return row[helpqv.topic]; });
    const auto list =
        std::make_shared<ListState>(topics, wanted == topics.end() ? 0 : int(wanted - topics.begin()));
    const Rule showTopic = [list](Entry& e) {
        // With no topics there is no current row to read.
        e.set(helpqv.details,
              list->rows.count() == 0 ? "尚未建立任何操作說明" : list->currentRow()[helpqv.details]);
    };
    open(ws,
         {
             .name = "help",
             .caption = "系統使用說明",
             .form =
                 Form{
                     SideBySide{
                         listOf(list, {column("說明主題", helpqv.topic)}, {}).onChange(showTopic).width(24),
                         memo("", helpqv.details, 18).readOnly().width(66),
                     },
                     Strip{spacer(), button("離開(&C)", [](Entry& e) { e.close(); }).icon("close").cancels()},
                 },
             .onOpen = showTopic,
             .size = Screen::Roomy,
             .isAdjustable = false,
         });
}

} // namespace tarvo
