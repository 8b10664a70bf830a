/*
 * Carries out the program's requests to the desktop through Qt and turns a failed one into an
 * Error. Mail takes one of two paths: on Windows compose writes a draft file and hands it to open,
 * elsewhere it passes arguments to start. Both are virtual, so a derived class that replaces them
 * catches mail as well. Opening the display stands apart from the class: it swaps Qt's message
 * handler while the application is being built.
 */
#include "platform/desktop/desktop.h"

#include "platform/values/error.h"
#include "platform/values/files.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cstdlib>
#include <iostream>

namespace tarvo {
namespace {

#ifdef Q_OS_WIN
// Tested with a plain if further down, so both branches must compile on either kind of system.
constexpr bool isWindows = true;
#else
constexpr bool isWindows = false;
#endif

constexpr auto shortcutDescription = "澄嶺ERP執行捷徑 2005.05.10";

QByteArray headerText(const QString& text)
{
    // Base64 holds no line break and no quotation mark, so a subject or file name cannot end its
    // header early.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

/// An unsent message as a file, which Windows mail programs open for editing, attachment and all.
QByteArray draftOf(const Mail& mail)
{
    const auto part = [](const QByteArray& headers, const QByteArray& content) {
        QByteArray text = "--part\r\n" + headers + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        // 57 bytes become 76 characters of base64, the longest line that MIME allows. As 57 is a
        // multiple of 3, padding can appear only on the last line.
        for (qsizetype at = 0; at < content.size(); at += 57)
            text += content.mid(at, 57).toBase64() + "\r\n";
        return text;
    };
    // The boundary can be a plain word because base64 has no hyphen, so "--part" cannot occur
    // inside the content. simplified turns line breaks in the address into blanks, which keeps it
    // to one header line.
    QByteArray draft = "X-Unsent: 1\r\nTo: " + mail.address.simplified().toUtf8() +
                       "\r\nSubject: " + headerText(mail.subject) +
                       "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=part\r\n\r\n" +
                       part("Content-Type: text/plain; charset=UTF-8", mail.text.toUtf8());
    if (!mail.attachment.isEmpty())
        draft +=
            part("Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
                     headerText(QFileInfo(mail.attachment).fileName()) + '"',
                 readFile(mail.attachment));
    return draft + "--part--\r\n";
}

} // namespace

Date Desktop::today() const
{
    return Date{QDate::currentDate()};
}

void Desktop::open(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw Error("沒有可開啟此檔案的程式:" + shownPath(path));
}

void Desktop::start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // Success means only that the program was started; how it ends later is not known here.
    if (!QProcess::startDetached(program, arguments, workingFolder))
        throw Error("無法執行程式:" + shownPath(program));
}

void Desktop::compose(const Mail& mail)
{
    if (isWindows) {
        const QString draft =
            QDir(mail.workFolder.isEmpty() ? QDir::tempPath() : mail.workFolder).filePath("tarvo-mail.eml");
        writeFile(draft, draftOf(mail));
        return open(draft);
    }
    QStringList arguments{"--utf8"};
    if (!mail.subject.isEmpty())
        arguments << "--subject" << mail.subject;
    if (!mail.text.isEmpty())
        arguments << "--body" << mail.text;
    if (!mail.attachment.isEmpty())
        arguments << "--attach" << mail.attachment;
    // Encoding all but the @ keeps a ? or & in the address from being read as a further mailto
    // field: "a b@c" becomes "a%20b@c".
    start("xdg-email", arguments << "mailto:" + QUrl::toPercentEncoding(mail.address, "@"));
}

QString Desktop::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void Desktop::startCalculator()
{
    for (const char* name : {"calc", "gnome-calculator", "kcalc", "galculator", "xcalc"})
        if (const QString program = QStandardPaths::findExecutable(name); !program.isEmpty())
            return start(program, {});
    // With none of them found, start makes the last attempt, so that the user gets its Error.
    start("calc", {});
}

void Desktop::placeShortcut(const Shortcut& shortcut) const
{
    // fileName drops folders from the name, so "a/b" is placed as "b" on the desktop itself.
    const QString path = desktopFolder() + '/' + QFileInfo(shortcut.name.trimmed()).fileName();
    if (isWindows) {
        // QFile::link does not replace an existing file, so an older shortcut has to go first.
        QFile::remove(path + ".lnk");
        if (!QFile::link(shortcut.target, path + ".lnk"))
            throw Error("無法建立捷徑:" + shownPath(path));
        return;
    }
    QString command = shortcut.target.simplified();
    for (const char* special : {"\\", "\"", "`", "$"})
        command.replace(special, QString("\\\\") + special);
    // One arg call fills in the five values together, so a "%2" within a name is not taken for a
    // place to fill. A percent sign in the command is doubled because a single one starts a field
    // code in Exec.
    writeFile(
        path + ".desktop",
        QString("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=\"%3\"\nPath=%4\nIcon=%5\n")
            .arg(shortcut.name.simplified(), shortcutDescription, command.replace("%", "%%"),
                 shortcut.workingFolder.simplified(), shortcut.icon.simplified())
            .toUtf8());
}

void Desktop::showWaiting(bool isWaiting)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so each call with true needs one with false to bring the usual
    // cursor back.
    if (isWaiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void Desktop::keepShowing()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString Desktop::machineName()
{
    return QSysInfo::machineHostName();
}

QString Desktop::userName()
{
    return qEnvironmentVariable(isWindows ? "USERNAME" : "USER");
}

void Desktop::beep()
{
    QApplication::beep();
}

namespace {

/// What the toolkit said while the display was being opened, held so that a display that cannot be
/// opened is told in the program's words alone. The handler is a plain function, so it lives here.
QStringList heldMessages;

// The toolkit ends with a fatal message when no platform plugin can open a display.
void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts once a handler returns from a fatal message, so the process has to end in here.
    if (type == QtFatalMsg) {
        std::cerr << "tarvo: 找不到顯示器,請在桌面環境中執行 (no display)" << std::endl;
        std::_Exit(1);
    }
    heldMessages += qFormatLogMessage(type, context, text);
}

} // namespace

std::unique_ptr<QApplication> openDisplay(int& argumentCount, char** arguments)
{
    const QtMessageHandler usual = qInstallMessageHandler(holdWhileOpening);
    auto application = std::make_unique<QApplication>(argumentCount, arguments);
    // The usual handler comes back before the held messages are printed, so later ones take their
    // normal way.
    qInstallMessageHandler(usual);
    for (const QString& message : std::exchange(heldMessages, {}))
        std::cerr << message.toStdString() << '\n';
    return application;
}

} // namespace tarvo
