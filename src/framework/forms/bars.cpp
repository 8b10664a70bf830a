/*
 * Builds what screens share around their form: command buttons, a label for the entry's state, a
 * box for file faults, and the frame that stacks bars, form and bottom strip. Buttons take their
 * name, caption, icon, tip and right from one table, which is indexed by the numeric value of
 * Command, so the table and the enum must keep the same order.
 */
#include "framework/forms/bars.h"

#include "common/workstation.h"
#include "framework/fields/item_spec.h"

namespace tarvo {
namespace {

struct Face {
    const char* name;
    const char* caption;
    const char* icon;
    const char* tip;
    Right right = Right::None;
};

/// In the order of Command.
constexpr Face faces[] = {
    {"newbtn", "新增(&A)", "new", "新增", Right::New},
    {"seabtn", "查詢(&R)", "search", "查詢", Right::Search},
    {"editbtn", "修改(&E)", "edit", "修改", Right::Edit},
    {"delbtn", "刪除(&D)", "delete", "刪除", Right::Delete},
    {"closebtn", "離開(&C)", "close", "離開"},
    {"savebtn", "存檔(&S)", "save", "存檔"},
    {"abortbtn", "還原(&U)", "abort", "放棄"},
    {"prnbtn", "列印(&P)", "print", "列印", Right::Print},
    {"showbtn", "調整(&O)", "adjust", "劃面及報表調整功能", Right::Adjust},
};

// Adding is asked first, so an entry that is adding and also accepts input reads 新增中, not 修改中.
QString stateCaption(const Entry& e)
{
    return e.isAdding() ? "新增中" : e.acceptsInput() ? "修改中" : "瀏覽中";
}

} // namespace

Item commandButton(Command command, Rule action)
{
    const Face& face = faces[int(command)];
    return barButton(face.name, face.caption, face.icon, std::move(action))
        .tip(face.tip)
        .needs(face.right)
        .with([&](ItemSpec& s) { s.skipsLeaving = command == Command::Abort; });
}

Item adjustButton(const QString& screen)
{
    return commandButton(Command::Adjust, [screen](Entry& e) { e.ws().catalogue().adjust(e.ws(), screen); });
}

void tellFileFault(const Workstation& ws, const StorageError& failure)
{
    if (const auto& fault = failure.fault())
        ws.msgbox(QString("W資料庫%1無法存取,資料未存入:\n%2").arg(fault->file, fault->cause));
}

Item withBars(Item bars, Item form, Items more)
{
    // The caller's items end up between the spacer and the help strip: `more` = {x} becomes state,
    // spacer, x, help.
    more.insert(more.begin(), {label("").captioned(stateCaption).named("state"), spacer()});
    more.push_back(helpStrip());
    return Form{std::move(bars), separator(), std::move(form), Strip{std::move(more)}};
}

} // namespace tarvo
