#pragma once

#include "framework/fields/control.h"

class QAbstractButton;

namespace tarvo {

class FieldControl;

class ButtonControl : public Control {
public:
    enum class Style { Push, Bar, Flat, Picture };

    ButtonControl(FormWindow& window, const Item& item, Style style);

    /// Leaves the current control, and acts if that was allowed.
    void press();

    void refresh() override;
    bool spansLine() const override { return false; }
    bool canEnter() const override { return isVisible() && isEnabled(); }
    bool isTabStop() const override;
    void takeFocus(bool selectsAll) override;
    bool keyPressed(QKeyEvent& key) override;
    bool mousePressed(QWidget& target, QMouseEvent& event) override;

    /// The field whose F2 presses it, if any: a "..." assists the field just before it, while
    /// that takes input and has no use of its own for F2.
    const FieldControl* pressedFrom() const;

private:
    QAbstractButton* button_;
};

/// A small button without a frame, outside the order of Tab.
Item flatButton(const QString& caption, const QString& icon, Rule action);

} // namespace tarvo
