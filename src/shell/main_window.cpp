/*
 * Drives one run of the system: start calls prepare for the settings, databases and login, then
 * installs the bar menu and the first picture page. Both menus lead to choose, which opens a
 * screen through the catalogue or asks to end. The desk holds the open windows and reports
 * changes, on which the bar items are enabled anew. Every way out goes through end, which tells
 * onEnded.
 */
#include "shell/main_window.h"

#include "framework/fields/adjustment.h"
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "shell/catalogue.h"
#include "shell/login.h"
#include "shell/picture_page.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace tarvo {
namespace {

constexpr QSize firstSize(800, 523);
constexpr auto systemName = "進口貿易管理系統";

} // namespace

MainWindow::MainWindow(const QString& programFolder, Desktop& desktop)
    : programFolder_(programFolder), desktop_(desktop), catalogue_(wholeCatalogue()), desk_(new Desk)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(systemName);
    setCentralWidget(desk_);
    setMinimumSize(firstSize);
    resize(firstSize);
    // Half of 800 by 523 is (399, 261) here, so a free area of 1920 by 1040 at the origin puts the
    // window's corner at (560, 258).
    move(screen()->availableGeometry().center() - rect().center());
    menuBar()->setFixedHeight(26);
    // The desk may report a change before ws_ exists; items_ is still empty then, so updateBarMenu
    // does not reach the workstation.
    desk_->onChange = [this] { updateBarMenu(); };
}

// ws_ is a member and would go before QWidget deletes its children, so the desk has to be deleted
// by hand first.
MainWindow::~MainWindow()
{
    delete desk_; // Its windows refer to the workstation.
}

void MainWindow::start()
{
    show();
    try {
        // False means an ordinary end, after the console or an abandoned login, and gives exit
        // code 0.
        if (!prepare())
            return end();
    } catch (const Error& failure) {
        qCritical().noquote() << failure.message();
        desk_->msgbox("W" + failure.message());
        return end(true);
    }
    installBarMenu();
    showPicturePage(0);
}

bool MainWindow::prepare()
{
    // The console sees the settings as the file holds them, before the run sets its own.
    Workstation& ws =
        ws_.emplace(programFolder_, desktop_, *desk_, catalogue_, Workstation::Start::SettingsRead);
    const Settings& settings = ws.settings();
    // Removing the marker makes the next start an ordinary one; if it cannot be removed, the run
    // ends as failed.
    if (const QString marker = ws.folder().path("sysinit.exe"); QFile::exists(marker)) {
        ws.attempt([&] { catalogue_.open(ws, "qvtool"); });
        if (!QFile::remove(marker))
            throw Error("無法刪除檔案" + shownPath(marker));
        return false;
    }
    ws.finishStart();

    setWindowTitle(
        QString("%1 公司名稱:%2   軟體版本:V%3_%4")
            .arg(systemName, withoutBlanks(settings.title("_xtitle")), _xverno, settings.title("_xversion")));
    if (settings.is(option::statusBar, '1'))
        statusBar()->showMessage(shownPath(ws.folder().path()));
    // Once before the files are opened, for what a cut replacement left in their place, and once
    // after, for what the open files lack.
    ws.doWorkAlone();
    ws.openDatabases([this](const QString& progress) { desk_->note(progress, false); });
    ws.doWorkAlone();
    return !settings.isLoginOn() || getpass(ws);
}

void MainWindow::installBarMenu()
{
    QMenu* pad = nullptr;
    for (const Function& function : functions) {
        // An entry with item 1 starts a new pad, so the entries of a pad have to stand together in
        // functions and begin with item 1. Pad numbers count from 1: pad 3 takes padCaptions[2].
        if (function.item == 1) {
            pad = menuBar()->addMenu(padCaptions[function.pad - 1]);
            connect(pad, &QMenu::aboutToShow, this, &MainWindow::updateBarMenu);
        }
        if (function.followsSeparator)
            pad->addSeparator();
        items_.emplace_back(&function, pad->addAction(function.caption, this, [&] { choose(function); }));
    }
    // F10 opens the first pad from the keyboard with its first item lit, as a pad reached by the
    // arrows is.
    addAction("", Qt::Key_F10, this, [this] {
        QAction* first = menuBar()->actions().front();
        menuBar()->setActiveAction(first);
        const QList<QAction*> items = first->menu()->actions();
        const auto lit = std::ranges::find_if(items, [](const QAction* item) {
            return !item->isSeparator() && item->isVisible() && item->isEnabled();
        });
        if (lit != items.end())
            first->menu()->setActiveAction(*lit);
    });
    updateBarMenu();
}

void MainWindow::updateBarMenu()
{
    menuBar()->setEnabled(!desk_->isBlocked());
    for (const auto& [function, item] : items_) {
        // Only a function with rights can be denied, and one of three answers is enough: no such
        // screen in the catalogue, true from isnullobj, or true from isgetright.
        const bool isDenied = function->hasRights() && (!catalogue_.hasScreen(function->screen) ||
                                                        desk_->isnullobj(function->screen) ||
                                                        ws_->isgetright(function->pad, function->item));
        item->setEnabled(!desk_->isBlocked() && !isDenied);
    }
}

QAction* MainWindow::menuItem(const QString& screen)
{
    updateBarMenu();
    const auto found =
        std::ranges::find(items_, screen, [](const auto& item) { return QString(item.first->screen); });
    return found == items_.end() ? nullptr : found->second;
}

void MainWindow::choose(const Function& function)
{
    // The name exit is handled here and never looked up in the catalogue.
    if (function.screen == QLatin1String("exit"))
        return askToEnd();
    ws_->attempt(
        [&] { catalogue_.open(*ws_, function.screen, {ws_->rightsTo(function.pad, function.item)}); });
}

void MainWindow::showPicturePage(int page)
{
    auto* drawing = new PicturePage(
        page, {.showPage = [this](int other) { showPicturePage(other); },
               .open = [this](const QString& screen) { openFromPicture(screen); },
               .exit = [this] { askToEnd(); },
               .isBuilt = [this](const QString& screen) { return catalogue_.hasScreen(screen); }});
    desk_->setBackground(drawing);
    runAdjustmentProgram(*ws_, *drawing);
}

void MainWindow::openFromPicture(const QString& screen)
{
    const Function& function =
        *std::ranges::find(functions, screen, [](const Function& f) { return QString(f.screen); });
    const bool testsRights = !ws_->settings().is(option::login, '0');
    // Only a right string that begins with 1 opens the screen: "100" passes, while "011" or an
    // empty one gets the message. With the login option at 0 nothing is tested.
    if (testsRights && !ws_->rightsTo(function.pad, function.item).pUserright.startsWith(u'1'))
        ws_->msgbox("S 使用權限不足,不可使用此功能");
    else
        choose(function);
}

void MainWindow::askToEnd()
{
    const Message question{"尚有資料未存檔,是否確定結束系統作業?",
                           Message::Question,
                           "選擇視窗",
                           {Answer::Yes, Answer::No},
                           Answer::No};
    // The question appears only if some window holds unsaved input; otherwise the run ends at
    // once.
    if (std::ranges::none_of(desk_->windows(), &Window::holdsUnsavedInput) ||
        desk_->show(question) == Answer::Yes)
        end();
}

void MainWindow::end(bool hasFailed)
{
    desk_->closeDown();
    // The window is hidden, not closed, because closeEvent refuses every close.
    hide();
    onEnded(hasFailed);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore(); // Only the menus end the system.
}

} // namespace tarvo
