/*
 * Runs a scenario's workstations side by side in one process and finds the window, screen or box
 * that a step is about. Stations are kept by name: switchTo() chooses one, start() creates its
 * window, and the other calls mostly act on that one. main() and form() fail the step through
 * mismatch() when there is nothing to act on, while isRunning() and box() just answer. Dates and
 * settings can be changed whether or not the program runs.
 */
#include "player/stage.h"

#include "framework/fields/message_window.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace tarvo::test {

void mismatch(const QString& expected, const QString& found)
{
    throw Error("expected " + expected + ", but found " + found);
}

PopupsKeepTheKeyboard::PopupsKeepTheKeyboard()
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (now && now->type() != Qt::Popup)
            held_ = now;
        else if (now && !now->isVisible() && held_ && held_->isVisible()) // It came after the popup closed.
            held_->requestActivate();
    });
}

// Handles the popup that still has the keyboard as it hides; the focus handler above handles one
// that is given it after hiding. The event itself is never held back.
bool PopupsKeepTheKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    auto* popup = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide && popup && popup->isWindow() && popup->windowType() == Qt::Popup &&
        QGuiApplication::focusWindow() == popup->windowHandle() && held_ && held_->isVisible())
        held_->requestActivate();
    return false;
}

void Stage::install()
{
    makeFolder(folder_);
    // A folder that has either of these was set up before, so a kept folder goes on with its own
    // data.
    if (!QFile::exists(path("sysinit.ovl")) && !QFile::exists(path("data")))
        Station(folder_).ws.openDatabases();
}

QString Stage::path(const QString& relative) const
{
    return resolvePath(folder_, relative);
}

std::unique_ptr<Database> Stage::openDatabase() const
{
    if (QDir(path("data")).entryList({"*.dbc"}).isEmpty())
        Station(folder_).ws.openDatabases();
    const QString file = ProgramFolder::settingsFileIn(folder_);
    return std::make_unique<Database>(
        ProgramFolder(folder_, QFile::exists(file) ? Settings::read(file) : Settings::defaults())
            .databases());
}

void Stage::setToday(Date day)
{
    // Stations started later get the date with the desktop; those that have a workstation already
    // must be told.
    desktop_.date = day;
    for (const auto& [name, station] : stations_)
        if (Workstation* ws = station->workstation())
            ws->setToday(day);
}

void Stage::saveSettings(const std::function<void(Settings&)>& change)
{
    if (!isRunning())
        return Settings::update(ProgramFolder::settingsFileIn(folder_), change);
    // While the program runs, the change goes through its workstation, and the open forms of this
    // station are refreshed to show it.
    main().workstation()->saveSettings(change);
    for (Window* window : desk().windows())
        if (auto* form = dynamic_cast<FormWindow*>(window))
            form->refresh();
}

void Stage::switchTo(const QString& station)
{
    if (isRunning() && desk().isWaiting())
        mismatch("no open dialog, list or box", desk().front()->objectName());
    current_ = station;
    if (isRunning())
        main().activateWindow();
}

void Stage::start()
{
    isClosingDown_ = false;
    // An earlier window of the same name is destroyed before the new one opens on the folder.
    stations_.erase(current_);
    MainWindow& window =
        *stations_.emplace(current_, std::make_unique<MainWindow>(folder_, desktop_)).first->second;
    // A run that has ended lets go of the files, as its process would.
    window.onEnded = [this, &window, name = current_](bool) {
        // The window is still running its own code here, so it is let go from the event loop. The
        // timer belongs to the window: if start() has replaced it by then, the call is dropped and
        // cannot remove the new station of that name.
        QTimer::singleShot(0, &window,
                           [this, name] { stations_.extract(name).mapped().release()->deleteLater(); });
    };
    window.start();
}

bool Stage::isRunning() const
{
    // A window that has closed but still waits for its removal counts as ended.
    return stations_.contains(current_) && stations_.at(current_)->isVisible();
}

MainWindow& Stage::main() const
{
    if (!isRunning())
        mismatch("the program to be running", "that it has ended");
    return *stations_.at(current_);
}

FormWindow& Stage::form() const
{
    if (QApplication::activeModalWidget())
        mismatch("a screen", "the dialog " + QApplication::activeModalWidget()->windowTitle());
    auto* window = dynamic_cast<FormWindow*>(desk().front());
    if (!window)
        mismatch("a screen", "none open");
    return *window;
}

MessageWindow* Stage::box() const
{
    return isRunning() ? dynamic_cast<MessageWindow*>(desk().front()) : nullptr;
}

void Stage::expectNoBox() const
{
    if (box())
        mismatch("no message box", "one that says: " + box()->message().text);
}

bool Stage::passOverNote()
{
    auto* note = isRunning() ? dynamic_cast<WaitingNote*>(desk().front()) : nullptr;
    if (note)
        QTest::keyClick(note, Qt::Key_Space);
    return note != nullptr;
}

void Stage::closeDown()
{
    // One call ends one layer, the modal dialog before the desk, so the player repeats it until no
    // step is unfinished. The flag keeps errors that this causes from counting as failures.
    isClosingDown_ = true;
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (isRunning())
        desk().closeDown();
}

} // namespace tarvo::test
