#include "adjust/program_editor.h"

#include "adjust/code_edit.h"
#include "framework/fields/control.h"
#include "framework/fields/screen.h"
#include "platform/values/files.h"

#include <QDir>
#include <QFile>

namespace tarvo::adjust {
namespace {

/// The editor's text as saved last, to tell whether closing loses anything.
struct Editing {
    QString path;
    QString shown; ///< As messages name it.
    QString saved;
    CodeEdit* edit = nullptr;

    bool isChanged() const { return edit->toPlainText() != saved; }

    /// Counts the text saved only once it is written, so that a failed save is asked about again.
    void save()
    {
        const QString text = edit->toPlainText();
        writeFile(path, text.toUtf8());
        saved = text;
        edit->document()->setModified(false);
    }
};

void compile(Entry& e, Editing& editing)
{
    const auto error = Script::checkSyntax(editing.edit->toPlainText(), editing.shown);
    if (!error) {
        e.ws().msgbox("S編譯完成,程式無誤");
        return;
    }
    e.ws().msgbox("W" + error->message());
    editing.edit->goToLine(error->line);
}

/// Closes the editor; with unsaved changes the user may save them, drop them or go on editing.
void leave(Entry& e, Editing& editing)
{
    const Answer answer = editing.isChanged() ? e.ws().msgbox("Z程式已修改,是否存檔?") : Answer::No;
    if (answer == Answer::Cancel)
        return;
    if (answer == Answer::Yes)
        editing.save();
    e.close();
}

} // namespace

QString shownInFolder(Workstation& ws, const QString& path)
{
    const QString relative = QDir(ws.folder().path()).relativeFilePath(path);
    return shownPath(relative.startsWith("..") ? path : relative);
}

void modifyProgram(Workstation& ws, const QString& path)
{
    Editing editing{path, shownInFolder(ws, path),
                    QFile::exists(path) ? QString::fromUtf8(readFile(path)) : QString()};
    const auto adopt = [&](Entry&) {
        editing.edit = new CodeEdit; // The window takes it over.
        editing.edit->setPlainText(editing.saved);
        editing.edit->setObjectName("edit");
        editing.edit->setMinimumSize(640, 400);
        return editing.edit;
    };
    const auto action = [&](void (*deed)(Entry&, Editing&)) {
        return [&, deed](Entry& e) { deed(e, editing); };
    };
    ask(ws, {
                .name = "modiprg",
                .caption = "程式編輯:" + editing.shown,
                .form =
                    Form{
                        Strip{barButton("savebtn", "存檔(&S)", "save", [&](Entry&) { editing.save(); }),
                              barButton("compilebtn", "編譯(&C)", "compile", action(compile)), spacer(),
                              barButton("exitbtn", "離開(&X)", "close", action(leave)).cancels()},
                        embedded(adopt, true).named("edit"),
                    },
                .size = Screen::FillsDesk,
                .isAdjustable = false,
            });
}

std::optional<ScriptError> compileProgram(const QString& path)
{
    return Script::checkSyntax(QString::fromUtf8(readFile(path)), shownPath(path));
}

} // namespace tarvo::adjust
