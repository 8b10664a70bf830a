/*
 * Describes the screen on which users, their passwords and their rights are kept, and the list for
 * choosing a user. A new user starts with the full function list, and an edited one has the list
 * checked against the menu and rebuilt where it differs. The password is typed into a box that
 * belongs to no table, and on saving only its hash goes into the user's logid. The rights string
 * of each row is derived from its flags when the document is completed for saving.
 */
#include "admin/users/users.h"

#include "admin/users/rights_list.h"
#include "common/rights.h"
#include "framework/output/print_screen.h"
#include "platform/values/text.h"

namespace tarvo::admin {
namespace {

using ip::useritem;
using ip::usermark;

/// As typed; only its hash is ever stored.
const TextField typedPassword{"password", 20};

void newRights(Entry& e)
{
    e.ws().msgbox("C功能表整理中,請稍待!");
    // Anything left in this box would be hashed into the user being entered when that user is
    // saved.
    e.set(typedPassword, QString());
    fillRights(e.lines());
    e.goToLine(0);
}

// Brings an edited user's list up to date with the menu before the rights are changed. The rebuilt
// rows are only on the screen until the user is saved.
void checkRights(Entry& e)
{
    e.ws().msgbox("C項目檢核中,請稍待!");
    e.set(typedPassword, QString());
    if (needsRebuilding(e.lines())) {
        // Read from the database because rebuildRights empties the screen's lines before it looks
        // up the former rights.
        const Rows stored = e.db().select(Query{useritem}.where(useritem.logno == e[usermark.logno]));
        rebuildRights(e.lines(), stored);
        e.ws().msgbox("S檢核項目有更新,請再定義權限");
    } else {
        e.ws().msgbox("C檢核項目完成");
    }
    e.goToLine(0);
}

/// Refuses a user without an id or a password; an edited user keeps the stored password when
/// none is typed, unless that one is empty.
void takePassword(Entry& e)
{
    if (isBlank(e[usermark.logno]))
        throw Refusal("W使用識別碼不可空白,請輸入!");
    // Trimmed, so a password of blanks counts as none, and blanks at either end are not part of
    // what is hashed.
    const QString typed = e[typedPassword].trimmed();
    // A new user must have a password typed. For an edited one it is demanded only when the stored
    // logid stands for an empty password.
    if (typed.isEmpty() && (e.isAdding() || isEmptyPassword(e[usermark.logid])))
        throw Refusal("W使用者密碼不可空白,請輸入!");
    e.ws().msgbox("C密碼設定檢核中,請稍待!");
    // With nothing typed, logid is left alone and the former password stays in force.
    if (!typed.isEmpty())
        e.set(usermark.logid, hashPassword(typed));
    // Cleared once the hash is taken, so the plain text does not stay in the box.
    e.set(typedPassword, QString());
    e.ws().msgbox("C檢核完成,存檔中!");
}

void completeRights(Saving& saving)
{
    // A row that names no function could never be placed in the rights array.
    saving.document.lines.removeIf([](const Row& row) { return row[useritem.funno].trimmed().isEmpty(); });
    // The string repeats what the ten flags say, so it is made again for every row at each save;
    // otherwise it would lag behind the boxes ticked on the screen.
    for (Row& row : saving.document.lines)
        row.set(useritem.usright, rightsString(row));
}

Item flag(const QString& caption, const LogicalField& field)
{
    return check(caption, field);
}

/// The print hands over the user, never the password.
void printRights(Workstation& ws, const Document& user, const Rights& rights)
{
    // The report function runs when the print screen asks for it, so it holds its own copies and
    // does not depend on `user` still being there.
    const Row header = user.header;
    const Rows lines = user.lines;
    const TextField shownUser{"cLogno", 20};
    showPrintScreen(
        ws,
        {.name = "pusermark",
         .caption = "系統權限設定資料列印",
         .form = Form{text("使用識別碼", shownUser).initially(Value{header[usermark.logno]}).readOnly()},
         .report = [header, lines](Entry&) -> std::optional<Report> {
             NamedValues values;
             const std::pair<const char*, const TextField*> handed[] = {
                 {"cLogno", &usermark.logno},       {"cLogname", &usermark.logname},
                 {"cDeptno", &usermark.deptno},     {"cAddress", &usermark.address},
                 {"cTel", &usermark.tel},           {"cLogname2", &usermark.logname2},
                 {"cLogname3", &usermark.logname3}, {"cLogname4", &usermark.logname4},
                 {"cLogname5", &usermark.logname5}, {"cRem", &usermark.rem}};
             // Hands over the header's fields under the names listed above; logid, which holds the
             // hash, is not among them.
             for (const auto& [name, field] : handed)
                 values.emplace_back(name, header[*field]);
             return Report{"rpumark", lines, values};
         }},
        rights);
}

} // namespace

// The grid has fixed lines and no buttons, since its rows come from the menu's functions and the
// user only ticks flags. The number and name are read-only because needsRebuilding and
// rebuildRights match rows by them. Only the first flag has a handler, which clears or fills the
// rest of its row.
RecordScreen userScreen()
{
    // Static, so the rules live on after the screen description is returned. A blank user id is
    // refused by takePassword.
    static const DocumentRules rules{.header = &ip::usermark_v,
                                     .lines = &ip::useritem_v,
                                     .acceptsBlankKey = true,
                                     .complete = completeRights};
    return {
        .name = "usermark",
        .caption = "系統權限設定",
        .rules = rules,
        .form =
            Form{
                Line{ownKey("使用識別碼", usermark.logno, seekuser), text("名    稱", usermark.logname),
                     text("使用者密碼", typedPassword).password()},
                Line{text("地      址", usermark.address), text("連絡電話", usermark.tel),
                     text("部    門", usermark.deptno)},
                Line{text("一級主管", usermark.logname2), text("二級主管", usermark.logname3),
                     text("三級主管", usermark.logname4)},
                Line{text("四級主管", usermark.logname5), text("備    註", usermark.rem).width(64)},
                grid({
                         text("代 號", useritem.funno).readOnly(),
                         text("功 能 名 稱", useritem.funname).readOnly(),
                         flag("可用", useritem.ok0).onChange([](Entry& e) { followOpenRight(e.line()); }),
                         flag("新增", useritem.ok1),
                         flag("查詢", useritem.ok2),
                         flag("修改", useritem.ok3),
                         flag("刪除", useritem.ok4),
                         flag("列印", useritem.ok5),
                         flag("成本", useritem.ok6),
                         flag("預1", useritem.ok7),
                         flag("預2", useritem.ok8),
                         flag("預3 ", useritem.ok9),
                         text("特  別  說  明", useritem.rem).readOnly(),
                     })
                    .withoutButtons()
                    .fixedLines(),
            },
        .onNew = newRights,
        .onEdit = checkRights,
        .onSave = takePassword,
        .print = printRights,
        .hasAdjustButton = false,
        .hasBrowseButton = false,
    };
}

// Shows the id and the name only, so the password hash does not appear in the list.
PickList userPickList()
{
    return {ip::usermark_sv,
            "密碼設定選擇視窗",
            {column("識別碼", usermark.logno), column("名稱", usermark.logname)}};
}

} // namespace tarvo::admin
