#pragma once

#include "framework/fields/form_window.h"
#include "shell/main_window.h"
#include "support/off_screen.h"

namespace tarvo {
class MessageWindow;
}

namespace tarvo::test {

/// Fails the step.
[[noreturn]] void mismatch(const QString& expected, const QString& found);

/// On a real display a popup, such as a menu, leaves the keyboard with the window that had it. The
/// off-screen platform hands the keyboard to the popup and keeps it there once the popup closes;
/// this hands it back.
class PopupsKeepTheKeyboard : public QObject {
public:
    PopupsKeepTheKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> held_; ///< The last window that had the keyboard, other than a popup.
};

/// A scenario's program folder and the workstations that run on it.
class Stage {
public:
    explicit Stage(const QString& folder) : folder_(folder), desktop_(folder) {}

    /// Gives a new folder its settings and databases.
    void install();

    QString path(const QString& relative) const;
    QuietDesktop& desktop() { return desktop_; }

    /// A connection of the player's own, which no workstation notices.
    std::unique_ptr<Database> openDatabase() const;

    void setToday(Date day);
    void saveSettings(const std::function<void(Settings&)>& change);

    // The current workstation.

    void switchTo(const QString& station);
    void start();
    bool isRunning() const;

    /// Each fails the step when there is none.
    MainWindow& main() const;
    FormWindow& form() const;

    Desk& desk() const { return main().desk(); }
    MessageWindow* box() const;
    void expectNoBox() const;

    /// How many boxes the scenario has answered so far.
    int answers = 0;

    /// Presses a key for a note that waits for one.
    bool passOverNote();

    /// Makes every dialog and box return, so that the workstation can be ended.
    void closeDown();
    bool isClosingDown() const { return isClosingDown_; }

private:
    QString folder_;
    QuietDesktop desktop_;
    PopupsKeepTheKeyboard popups_;
    std::map<QString, std::unique_ptr<MainWindow>> stations_;
    QString current_ = "A";
    bool isClosingDown_ = false;
};

} // namespace tarvo::test
