#pragma once

#include "common/messages.h"
#include "framework/fields/window.h"

#include <functional>
#include <memory>

class QDialog;
class QEventLoop;

namespace tarvo {

class Workstation;

/// The inside of a workstation's main window, on which every screen, dialog and message box lies.
/// A modal window blocks what lies behind it on this desk, and nothing else.
class Desk : public QWidget, public MessageBoxes {
public:
    explicit Desk(QWidget* parent = nullptr);

    static Desk& of(const Workstation& ws);

    /// What lies behind all windows. The desk owns it, and drops the one before.
    void setBackground(QWidget* background);
    QWidget* background() const { return background_; }

    /// Shows a window that lives until it is dismissed.
    void open(std::unique_ptr<Window> window, bool isModal = false);

    /// Shows a modal window and returns when it has been dismissed.
    void run(Window& window);

    /// Runs one of the toolkit's own dialogs, a window of its own above the main window, and gives
    /// the keyboard back to the main window and the front window's field when it closes. True when
    /// it was accepted.
    bool run(QDialog& dialog);

    void bringToFront(Window& window);

    /// From back to front.
    std::vector<Window*> windows() const;
    Window* front() const { return layers_.empty() ? nullptr : layers_.back().window; }
    Window* find(const QString& screen) const;

    /// Whether a screen of that name is open; a path such as "po.form1.name" counts up to its first point.
    bool isnullobj(const QString& path) const { return find(path.section(u'.', 0, 0)) != nullptr; }

    bool isBlocked() const;

    /// The size of a character row and column, in which some windows are placed.
    QSize characterCell() const;

    /// Whether some run() has yet to return.
    bool isWaiting() const { return runs_ > 0; }

    /// How many modal windows have been shown so far.
    int modalsShown() const { return modalsShown_; }

    /// Makes every run() return, now and later, so that the desk can be destroyed.
    void closeDown();

    /// Told whenever a window comes or goes.
    std::function<void()> onChange;

    Answer show(const Message& message) override;

    /// A note stands at its character cell. One that waited for a key stays after it, until
    /// another note replaces it or it is cleared; one that did not goes at the next key press or
    /// mouse movement.
    void note(const QString& text, bool waitsForKey) override;
    void clearNote() override;

    /// The note that is showing, if any.
    const QLabel* shownNote() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    friend class Window;

    struct Layer {
        Window* window;
        bool isModal;
        QEventLoop* loop; ///< Null when the desk owns the window.
    };

    void add(const Layer& layer);
    void remove(Window& window);
    void place(Window& window);
    void restack();
    QPoint cornerAt(const QPoint& cell, const QSize& size) const;
    bool isReachable(const Window& window) const;
    bool routeKey(Window& window, QKeyEvent& key);

    std::vector<Layer> layers_;
    QWidget* background_ = nullptr;
    QWidget* shield_;
    QLabel* note_;
    int runs_ = 0;
    int modalsShown_ = 0;
    bool isNoteKept_ = false;
    bool isClosingDown_ = false;
};

} // namespace tarvo
