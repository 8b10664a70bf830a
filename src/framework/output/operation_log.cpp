/*
 * Keeps a log of user actions in a DBF table in the workstation's folder. insertlog checks the
 * setting and the kind of database, has Crtqvlog create the table when it is missing, and appends
 * one row made of the entry, the date and time, and the names of the machine and the users.
 */
#include "framework/output/operation_log.h"

#include "common/workstation.h"
#include "platform/tables/dbf_writer.h"

#include <QFile>
#include <QTime>

namespace tarvo {
namespace {

constexpr auto logFile = "sysqvlog.DBF";

// insertlog fills these columns by position, so a change of order or number here needs the same
// change there.
const std::vector<DbfField> sysqvlog{
    {"datadate", 'D', 8}, {"sysname", 'C', 20},   {"tradeno", 'C', 20}, {"starttime", 'C', 15},
    {"cmdname", 'C', 15}, {"hostid", 'C', 20},    {"osuser", 'C', 20},  {"dbuser", 'C', 20},
    {"okmark", 'C', 15},  {"transnote", 'C', 20},
};

QString commandName(const QString& command)
{
    static const QHash<QString, QString> captions{
        {"NEWBTN", "新增"},  {"SEABTN", "查詢"},   {"EDITBTN", "修改"}, {"DELBTN", "刪除"},
        {"SAVEBTN", "存檔"}, {"ABORTBTN", "放棄"}, {"PRNBTN", "列印"},  {"SHOWBTN", "調整"},
    };
    // " savebtn " is logged as 存檔, while a command that is no known button is logged just as it
    // was passed.
    return captions.value(command.trimmed().toUpper(), command);
}

} // namespace

void Crtqvlog(Workstation& ws)
{
    createDbf(ws.folder().path(logFile), sysqvlog);
}

void insertlog(Workstation& ws, const LogEntry& entry)
{
    if (ws.settings().is(option::operationLog, '0'))
        return;
    if (entry.databaseKind.trimmed().toUpper() == "SQL") {
        ws.msgbox("WLOG通道無法建立!");
        return;
    }
    if (!QFile::exists(ws.folder().path(logFile)))
        Crtqvlog(ws);
    appendDbf(ws.folder().path(logFile),
              {ws.today(), entry.sysname, entry.tradeno, QTime::currentTime().toString("HH:mm:ss"),
               commandName(entry.command), Desktop::machineName().trimmed(), Desktop::userName().trimmed(),
               ws.settings().value("_xnowuser").toString(), entry.okmark, entry.transnote});
}

} // namespace tarvo
