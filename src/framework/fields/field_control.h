#pragma once

#include "framework/fields/control.h"

namespace tarvo {

/// A field with its editor: on a form, or as a column of a grid, which moves it from line to line.
class FieldControl : public Control {
public:
    FieldControl(FormWindow& window, const Item& item);

    Editor& editor() const { return *editor_; }
    const Format& format() const { return format_; }

    /// Whether the user may change the value just now.
    bool takesInput() const;

    /// The rule of takesInput() for a field of `spec` on `entry`, shown and usable as given, which
    /// keying without a window asks too.
    static bool takesInputBy(const ItemSpec& spec, const Entry& entry, bool isVisible, bool isEnabled,
                             const Adjustments& adjusted);

    /// Makes it a column: it is then entered only through its grid.
    void placeInGrid();

    /// Whether F2 opens something of its own: a list, the phrases or the calendar.
    bool hasAssist() const;

    void refresh() override;
    bool spansLine() const override { return !label() && spec().kind == "Textget"; }
    bool canEnter() const override { return !isInGrid_ && takesInput(); }
    void enter(bool isBackwards) override;
    void leave() override;
    void abandon() override;
    void takeFocus(bool selectsAll) override;
    void placeCaretAtEnd() override { editor_->placeCaretAtEnd(); }
    bool keyPressed(QKeyEvent& key) override;
    bool mousePressed(QWidget& target, QMouseEvent& event) override;
    void rightClicked() override;

private:
    QWidget* decorated();
    void edited();

    /// Takes what was typed into the entries. Throws Refusal when it is no value.
    void commit();
    /// What a list takes for what was typed: the first choice that it begins; nothing when none.
    std::optional<Value> choiceBegunBy(const Value& typed) const;
    void checkKey();
    /// Throws Refusal when this quantity or price makes an amount, or lines' total, that no
    /// field can hold.
    void refuseUnstorableAmount() const;

    /// What F2 opens: the pick list, the drop-down list, the phrases or the calendar.
    bool assist();
    void pick();
    void offerPhrases();
    void dropDown();
    void pickDay();

    Format format_;
    std::unique_ptr<Editor> editor_;
    std::optional<Value> shown_; ///< What the editor was last given.
    std::optional<Editor::Look> look_;
    bool isModified_ = false;
    bool isEntered_ = false;
    bool isInGrid_ = false;
};

} // namespace tarvo
