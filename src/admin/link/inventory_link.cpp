#include "admin/link/inventory_link.h"

#include "admin/backup/copying.h"
#include "admin/maintenance/maintenance.h"
#include "admin/maintenance/panel.h"
#include "admin/picture_buttons.h"
#include "framework/fields/desk.h"
#include "framework/fields/screen.h"
#include "platform/tables/copies.h"
#include "platform/values/files.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>

namespace tarvo::admin {
namespace {

void deleteIfThere(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw StorageError("無法刪除檔案" + shownPath(path));
}

void link(Entry& e)
{
    unlinkLocalDatabases(e.ws());
    e.ws().msgbox("S資料連結完成");
    e.close();
}

} // namespace

void unlinkLocalDatabases(Workstation& ws)
{
    const Settings& settings = ws.settings();
    const QString data = ws.folder().path("data");
    const QString linked = ws.folder().path(settings.text(option::inventoryPath));
    const auto holdsBoth = [&] {
        try {
            checkSound({{&ck::definition, resolvePath(linked, ck::definition.fileName())},
                        {&st::definition, resolvePath(linked, st::definition.fileName())}});
            return true;
        } catch (const StorageError&) {
            return false;
        }
    };
    // Without the inventory system's databases the books would be gone.
    if (!settings.isLinked() || settings.text(option::inventoryPath).isEmpty() ||
        isSameFolder(linked, data) || !holdsBoth())
        throw Refusal("S系統參數設定不正確!");

    if (!isOnlyScreen(ws) || !ws.tryExclusiveUse())
        throw Refusal("W本系統目前有使用使用中,請使用者離線後,再執行");
    const auto shared = qScopeGuard([&] { ws.endExclusiveUse(); });
    ws.closeDatabases();
    QStringList files;
    for (const char* name : {"ck.dbc", "ck.dbc-journal", "ck.dct", "ck.dcx", "account.dbf", "account.cdx",
                             "st.dbc", "st.dbc-journal", "st.dct", "st.dcx"})
        files += name;
    for (const MaintainedDatabase& database : maintainedDatabases())
        if (database.definition == &st::definition)
            for (const QString& table : database.tables)
                for (const char* extension : {".dbf", ".cdx", ".fpt"})
                    files += table.toLower() + extension;
    for (const QString& file : files)
        deleteIfThere(resolvePath(data, file));
}

void delstck(Workstation& ws, const Opening& opening)
{
    ask(ws,
        {.name = "delstck",
         .caption = "ERP 連結設定",
         .form =
             Form{
                 label("ERP 連結設定步驟"),
                 label("(一)執行本功能"),
                 label("    本功能會與進銷存資料庫為資料來源"),
                 label("    且會自動刪除本獨立系統使用之資料"),
                 label("(二)脫離本功能,執行系統參數設定之"),
                 label("    進銷路徑設定"),
                 pictureButtons(link),
             }},
        opening.rights);
}

} // namespace tarvo::admin
