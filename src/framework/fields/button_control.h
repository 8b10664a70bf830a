#pragma once

#include "framework/fields/control.h"

class QAbstractButton;

namespace tarvo {

class ButtonControl : public Control {
public:
    enum class Style { Push, Bar, Flat, Picture };

    ButtonControl(FormWindow& window, const Item& item, Style style);

    /// Leaves the current control, and acts if that was allowed.
    void press();

    void refresh() override;
    bool spansLine() const override { return false; }
    bool canEnter() const override { return isVisible() && isEnabled(); }
    bool keyPressed(QKeyEvent& key) override;
    bool mousePressed(QWidget& target, QMouseEvent& event) override;

private:
    QAbstractButton* button_;
};

/// A small button without a frame, outside the order of Tab.
Item flatButton(const QString& caption, const QString& icon, Rule action);

} // namespace tarvo
