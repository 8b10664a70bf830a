/*
 * Runs the two dialogs that copy the databases out to a folder and back again. Both are one form,
 * filled from a Direction record that carries the wording, the preset folders and the copying
 * function. The confirm step checks the two typed folders and calls that function, which picks the
 * databases and hands the file work to backUpDatabases or restoreDatabases. A copy onto the live
 * data folder is left to the restore, which then takes exclusive use.
 */
#include "admin/backup/backup_screens.h"

#include "admin/backup/copying.h"
#include "admin/maintenance/panel.h"
#include "admin/picture_buttons.h"
#include "framework/fields/desk.h"
#include "framework/fields/screen.h"
#include "platform/values/files.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo::admin {
namespace {

const TextField sourceFolder{"sourcefolder", 254}; ///< As typed.
const TextField targetFolder{"targetfolder", 254};

/// The words that set the two screens apart.
struct Direction {
    const char* name;
    const char* caption;
    const char* sourceCaption;
    const char* targetCaption;
    // Joined to the program folder without a separator, hence the leading backslash: "D:\APP" and
    // "\BAK\" give "D:\APP\BAK\".
    const char* sourcePreset;
    const char* targetPreset;
    const char* sourceMissing;
    const char* targetMissing;
    void (*copy)(Entry& e, const QString& source, const QString& target);
};

// "D:\BAK" becomes "D:\BAK\", while "D:/BAK/" stays. An empty folder would become "\", so confirm
// refuses empty fields before it calls this.
QString withBackslash(QString folder)
{
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder;
}

QString dataFolder(const Workstation& ws)
{
    return const_cast<Workstation&>(ws).folder().path("data");
}

void backUp(Entry& e, const QString& source, const QString& target)
{
    Workstation& ws = e.ws();
    // Copying over the books in use would put an old copy in their place behind everyone's back;
    // that is the restore's work, which first has the data for itself.
    if (isSameFolder(ws.folder().path(target), dataFolder(ws)))
        throw Refusal("W 資料存放目錄為系統資料目錄，請使用資料庫還原");
    const QString from = ws.folder().path(source);
    // The live databases may partly be the inventory system's, which the workstation knows.
    const auto databases = isSameFolder(from, dataFolder(ws)) ? ws.folder().databases() : databasesIn(from);
    backUpDatabases(databases, ws.folder().path(target), ProgramFolder::settingsFileIn(ws.folder().path()),
                    &ws.lockWait());
    ws.msgbox("S 資料庫備份完成，請重新進入系統");
}

void restore(Entry& e, const QString& source, const QString& target)
{
    Workstation& ws = e.ws();
    const QString into = ws.folder().path(target);
    const bool isLive = isSameFolder(into, dataFolder(ws));
    std::vector<DatabaseFile> databases;
    // Keeps just the databases that lie in the target folder itself; one that the workstation
    // lists from elsewhere is neither checked nor replaced.
    if (isLive) {
        // The inventory system's databases are not ours to replace.
        for (const DatabaseFile& file : ws.folder().databases())
            if (isSameFolder(QFileInfo(file.path).path(), into))
                databases.push_back(file);
    } else {
        databases = databasesIn(into);
    }

    // Exclusive use is not requested unless isOnlyScreen holds. A target other than the live
    // folder needs neither.
    if (isLive && (!isOnlyScreen(ws) || !ws.tryExclusiveUse()))
        throw Refusal("W " + e[sourceFolder].trimmed() + "資料被暫用，請確定其他人都退出系統");
    // Set up after exclusive use is gained, so that the refusal above releases nothing; from here
    // on it is given back on success and on an exception alike.
    const auto shared = qScopeGuard([&] {
        if (isLive)
            ws.endExclusiveUse();
    });
    // The restore may replace whole files, so this workstation lets go of its own connections
    // first.
    ws.closeDatabases();
    restoreDatabases(ws.folder().path(source), databases, ProgramFolder::settingsFileIn(ws.folder().path()),
                     &ws.lockWait());
    ws.msgbox("W 資料庫還原成功，請重新進入系統");
}

const Direction backingUp{"pbackup",
                          "資料庫備份",
                          "資料庫來源",
                          "資料存放目錄",
                          "\\DATA\\",
                          "\\BAK\\",
                          "W 資料庫來源目錄不存在，請先建立",
                          "W 資料庫存放目錄不存在，請先建立",
                          backUp};
const Direction restoring{"preduce",
                          "資料庫還原",
                          "資料存放目錄",
                          "資料還原目錄",
                          "\\BAK\\",
                          "\\DATA\\",
                          "W 資料庫存放目錄不存在，請先建立",
                          "W 資料庫還原目錄不存在，請先建立",
                          restore};

bool isFolder(Workstation& ws, const QString& typed)
{
    return QFileInfo(ws.folder().path(typed)).isDir();
}

void confirm(Entry& e, const Direction& direction)
{
    Workstation& ws = e.ws();
    if (!ws.confirms("Y請確定其他人員已離開系統，以免造成資料的流失"))
        return;
    const QString source = e[sourceFolder].trimmed();
    const QString target = e[targetFolder].trimmed();
    if (source.isEmpty() || target.isEmpty())
        throw Refusal("W 目錄不可為空白，請輸入");
    // Existence is checked before sameness: isSameFolder compares canonical paths, which Qt leaves
    // empty for a missing folder, so two missing folders would count as the same one.
    if (!isFolder(ws, withBackslash(source)))
        throw Refusal(direction.sourceMissing);
    if (!isFolder(ws, withBackslash(target)))
        throw Refusal(direction.targetMissing);
    // Emptying the one would lose the other.
    if (isSameFolder(ws.folder().path(source), ws.folder().path(target)))
        throw Refusal("W 來源目錄與目的目錄相同，請重新輸入");
    direction.copy(e, withBackslash(source), withBackslash(target));
}

// The rule keeps a reference, so `folder` must outlive the form; the namespace constants passed
// here do. When no folder is chosen the field is emptied, and confirm then refuses it.
Rule browseFor(const TextField& folder)
{
    return [&folder](Entry& e) {
        const auto chosen = askFolder(e.ws(), "請選擇一磁碟目錄");
        e.set(folder, chosen ? QDir::toNativeSeparators(withBackslash(*chosen)) : QString());
    };
}

// The button's handler refers to `direction` rather than copying it, so pass one of the two
// constants above, not a temporary.
void openCopying(Workstation& ws, const Opening& opening, const Direction& direction)
{
    const QString root = QDir::toNativeSeparators(ws.folder().path());
    ask(ws,
        {.name = direction.name,
         .caption = direction.caption,
         .form =
             Form{
                 label("注意"),
                 label("1.執行本功能,系統必需於專用狀況下"),
                 label("2.請確認無其他使用者，以免造成資料的流失"),
                 Line{text(direction.sourceCaption, sourceFolder)
                          .width(50)
                          .initially(Value{root + direction.sourcePreset}),
                      button("瀏覽", browseFor(sourceFolder))},
                 Line{text(direction.targetCaption, targetFolder)
                          .width(50)
                          .initially(Value{root + direction.targetPreset}),
                      button("瀏覽", browseFor(targetFolder))},
                 pictureButtons([&direction](Entry& e) { confirm(e, direction); }),
             }},
        opening.rights);
}

} // namespace

void pbackup(Workstation& ws, const Opening& opening)
{
    openCopying(ws, opening, backingUp);
}

void preduce(Workstation& ws, const Opening& opening)
{
    openCopying(ws, opening, restoring);
}

} // namespace tarvo::admin
