#pragma once

#include "common/functions.h"
#include "common/workstation.h"
#include "framework/fields/desk.h"

#include <QMainWindow>

namespace tarvo {

/// One run of the system, from start-up to its end: the main window, its two menus and the
/// workstation behind them.
class MainWindow : public QMainWindow {
public:
    MainWindow(const QString& programFolder, Desktop& desktop);
    ~MainWindow() override;

    /// Reads the settings, opens the databases, lets the user log in and shows the menus. When
    /// the marker file is there, it runs the maintenance console instead and ends.
    void start();

    /// Told when the run has ended, and whether that was because it could not start.
    std::function<void(bool hasFailed)> onEnded = [](bool) {};

    Desk& desk() const { return *desk_; }

    /// Null until the settings have been read.
    Workstation* workstation() { return ws_ ? &*ws_ : nullptr; }

    /// The bar menu's item of a screen, enabled or not as things stand now; null when there is none.
    QAction* menuItem(const QString& screen);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool prepare();
    void installBarMenu();
    void updateBarMenu();
    void choose(const Function& function);
    void showPicturePage(int page);
    void openFromPicture(const QString& screen);
    void askToEnd();
    void end(bool hasFailed = false);

    QString programFolder_;
    Desktop& desktop_;
    Catalogue catalogue_;
    Desk* desk_;
    std::optional<Workstation> ws_;
    std::vector<std::pair<const Function*, QAction*>> items_;
};

} // namespace tarvo
