#pragma once

#include "framework/fields/control.h"
#include "framework/fields/desk.h"
#include "framework/fields/screen.h"

namespace tarvo {

/// A window made from a declared form. It owns the entries and the controls, moves the user from
/// control to control, and runs the rules.
class FormWindow : public Window {
public:
    FormWindow(Workstation& ws, const Rights& rights);
    ~FormWindow() override;

    /// Makes the controls, gives them their first values, and runs the adjustment program.
    void build(const Screen& screen);

    /// Adds a line at the end of the form.
    Control& append(const Item& item);

    Entry& entry() { return entry_; }
    const Entry& entry() const { return entry_; }
    Workstation& ws() const { return entry_.ws(); }
    const Rights& rights() const { return rights_; }
    bool allows(Right right) const { return allows(ws(), rights_, right); }
    /// Whether a user of `rights` may use what needs `right`: anyone may while the login is off.
    static bool allows(const Workstation& ws, const Rights& rights, Right right)
    {
        return !ws.settings().isLoginOn() || rights.allows(right);
    }

    /// In reading order.
    const std::vector<Control*>& controls() const { return controls_; }

    /// The control that the user is in, if any.
    Control* current() const { return current_; }

    /// Runs a rule, reports its failure, and shows what it changed. False when it failed.
    bool perform(const Rule& rule);

    void refresh();

    /// These fire the leave rules of the current control, and give false when it keeps the user.
    bool leaveCurrent();
    bool moveTo(Control& control, bool isBackwards = false);
    bool moveOn(bool isBackwards);

    /// Gets out of the current control without any rule, dropping what was being typed.
    void abandonCurrent();

    /// Makes Tab begin again with the first control.
    void startOver() { lastEntered_ = nullptr; }

    /// A rule asks for a control by its field; whoever set the rule off then follows the request.
    void requestFocus(const Field& field, bool atEnd = false)
    {
        wanted_ = field;
        wantsCaretAtEnd_ = atEnd;
    }
    void followRequest();

    /// After a box or a dialog that was shown while the user was in no control: back into the
    /// control that they were in last, or else on to the next that takes input.
    void returnToInput();

    /// Lets the key that is being dealt with go to its widget.
    void passKeyOn() { isKeyPassedOn_ = true; }

    void showEditMenu();
    /// The same menu under captions of its own for cut, copy, paste and select all, in that order.
    void showEditMenu(const QStringList& captions);

    void finish(bool isConfirmed);
    bool isConfirmed() const { return isConfirmed_; }

    /// The name of a new control.
    QString nameFor(const ItemSpec& spec);

    void restoreFocus() override;
    bool interceptKey(QKeyEvent& key) override;
    bool interceptMouse(QWidget& target, QMouseEvent& event, bool wasInFront) override;

private:
    void adopt(Control& control);
    Control* controlAt(const QWidget& target) const;
    bool pressButtonThat(const std::function<bool(const Control&)>& matches);
    void turnPage(int step);
    void passOnFrom(Control& control);
    /// Whether the user could go into it now without turning a page.
    bool isInSight(const Control* control) const;

    Entry entry_;
    Rights rights_;
    std::unique_ptr<Script> adjustment_; ///< Kept for the controls that it added.
    std::unique_ptr<Control> root_;
    std::vector<Control*> controls_;
    Control* current_ = nullptr;
    Control* lastEntered_ = nullptr; ///< Where Tab goes on from.
    std::optional<Field> wanted_;
    bool wantsCaretAtEnd_ = false;
    QHash<QString, int> kindCounts_;
    bool isKeyPassedOn_ = false;
    bool isConfirmed_ = false;
};

} // namespace tarvo
