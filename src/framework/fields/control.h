#pragma once

#include "framework/fields/item_spec.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QWidget;

namespace tarvo {

/// An item brought to life on a window.
///
/// The window alone decides which control the user is in, and says so through enter() and
/// leave(). Qt's focus merely shows the caret, so no rule fires because another window took it.
class Control {
public:
    Control(FormWindow& window, const Item& item);
    Control(const Control&) = delete;
    virtual ~Control();

    const ItemSpec& spec() const { return item_.spec(); }
    const QString& name() const { return name_; }
    FormWindow& window() const { return window_; }
    Entry& entry() const;

    QWidget* widget() const { return widget_; }

    /// The caption in front of the widget, if it has one.
    QLabel* label() const { return label_; }

    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

    /// This control and all within it, in reading order.
    std::vector<Control*> tree();

    QString caption() const;
    bool isVisible() const;
    bool isEnabled() const;

    /// What an adjustment program has changed.
    struct Adjustments {
        std::optional<QString> caption;
        std::optional<bool> isVisible;
        std::optional<bool> isReadOnly;
        bool isEnabled = true;
    } adjusted;

    /// The one rule by which a control of `spec` on `entry` is shown, and may be used: the user holds
    /// its right (`isAllowed`), its container is so, and then what an adjustment program changed or
    /// else its own conditions. Keying without a window asks it of the items too.
    static bool isVisibleBy(const ItemSpec& spec, const Entry& entry, bool isAllowed, bool isContainerVisible,
                            const Adjustments& adjusted);
    static bool isEnabledBy(const ItemSpec& spec, const Entry& entry, bool isAllowed, bool isContainerEnabled,
                            const Adjustments& adjusted);

    /// Shows the entries and the state as they are now.
    virtual void refresh();

    /// Whether it starts in the captions' column of a form, for want of a caption.
    virtual bool spansLine() const { return true; }

    /// Turns to the page that `child` is on.
    virtual void reveal(const Control& child);

    virtual bool canEnter() const { return false; }
    virtual bool isTabStop() const { return spec().isTabStop; }

    /// Both run the item's rules. leave() throws, and the user stays, when the value is refused.
    virtual void enter(bool /*isBackwards*/) {}
    virtual void leave() {}

    /// Forgets what was typed and not yet taken.
    virtual void abandon() {}

    /// Makes the next enter() come back to where the user left it, in a control that has places.
    virtual void aimAtLastPlace() {}

    virtual void takeFocus(bool /*selectsAll*/);
    virtual void placeCaretAtEnd() {}

    /// Each gives true when it has dealt with the event.
    virtual bool keyPressed(QKeyEvent&) { return false; }
    virtual bool mousePressed(QWidget& target, QMouseEvent& event);

    /// Runs the item's right-click rule, or else shows the edit menu.
    virtual void rightClicked();

protected:
    Control& addChild(const Item& item);
    void setWidget(QWidget* widget);
    void addLabel();
    void runRules(const std::vector<Rule>& rules);

private:
    FormWindow& window_;
    Item item_;
    QString name_;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    QWidget* widget_ = nullptr;
    QLabel* label_ = nullptr;
};

/// A widget of one's own as an item. It gets every key but the access keys and Escape, and Tab
/// too unless `keepsTab`. `refresh`, if given, runs whenever the window shows its entries anew.
Item embedded(std::function<QWidget*(Entry&)> makeWidget, bool keepsTab = false,
              std::function<void(QWidget&, const Entry&)> refresh = {});

} // namespace tarvo
