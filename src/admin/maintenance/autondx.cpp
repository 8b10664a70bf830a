#include "admin/maintenance/autondx.h"

#include "admin/maintenance/commands.h"
#include "admin/maintenance/maintenance.h"
#include "admin/maintenance/panel.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>

namespace tarvo::admin {
namespace {

const LogicalField dropsDuplicates{"uniq"}; ///< "惟一性": keep the first row of each unique key.

Progress progressOn(Entry& e)
{
    return [&e](int done, int total) { showProgress(e, done, total); };
}

void maintain(Entry& e, const QString& text)
{
    Workstation& ws = e.ws();
    if (text.startsWith(u'@')) {
        const QString command = text.mid(1);
        if (command.toUpper() == "QUIT")
            return void(ws.msgbox("S結束資料維護"));
        runCommand(ws, command);
        ws.msgbox("S完成" + command + "指令,請繼續<@QUIT結束>");
        return e.focus(gendbcText);
    }
    whileAlone(e, [&] {
        packAndReindex(ws, text, progressOn(e),
                       [&](const QString& question) { return ws.confirms(question); });
    });
    ws.msgbox("S資料索引完成");
    e.close();
}

/// The first database in the data folder that the structure update would replace: CK, or IP
/// when the inventory system keeps the other two.
const char* firstUpdated(Workstation& ws)
{
    const QDir data(ws.folder().path("data"));
    for (const MaintainedDatabase& database : maintainedDatabases())
        if ((!ws.settings().isLinked() || database.definition == &ip::definition) &&
            QFile::exists(data.filePath(database.definition->fileName())))
            return database.name;
    return "IP";
}

/// The texts that the update cut, the first of them line by line.
QString cutsSaid(const QStringList& cuts)
{
    constexpr int shown = 20;
    if (cuts.isEmpty())
        return {};
    QString said = "\n以下資料超過新欄位長度,已截斷:\n" + cuts.mid(0, shown).join(u'\n');
    if (cuts.size() > shown)
        said += QString("\n...另有%1筆").arg(cuts.size() - shown);
    return said;
}

void update(Entry& e, const QString& text)
{
    Workstation& ws = e.ws();
    // Nothing is touched while anyone else may be in the books, whatever the text.
    ws.msgbox("C資料庫離線檢查中,請稍後!");
    if (!isOnlyScreen(ws) || !ws.tryExclusiveUse()) {
        ws.closeDatabases();
        ws.msgbox(QString("W資料庫:%1使用中,請離線後,確認無使用者正在使用").arg(firstUpdated(ws)));
        return e.close();
    }
    ws.endExclusiveUse();
    QStringList cuts;
    whileAlone(e, [&] { cuts = updateStructure(ws, text, e[dropsDuplicates], progressOn(e)); });
    showProgress(e, 1, 1);
    e.ws().msgbox("S資料結構更新完成" + cutsSaid(cuts));
    e.close();
}

} // namespace

void autondx(Workstation& ws, const Opening& opening)
{
    openMaintenancePanel(ws, opening,
                         {.name = "autondx",
                          .caption = "系統資料索引管理系統",
                          .maintain = maintain,
                          .update = update,
                          .more = {check("惟一性", dropsDuplicates).initially(Value{true})}});
}

} // namespace tarvo::admin
