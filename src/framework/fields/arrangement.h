#pragma once

#include "framework/fields/control.h"

class QGridLayout;
class QMargins;

namespace tarvo {

/// Lines one below the other, their captions and boxes aligned in columns.
class FormControl : public Control {
public:
    FormControl(FormWindow& window, const Item& item, QMargins margins);

    Control& addLine(const Item& line);

    /// Adds a line above the last one, which stays at the bottom.
    Control& addLineAboveLast(const Item& line);

private:
    QGridLayout* grid_;
    int rows_ = 0;
    bool hasTallLine_ = false;
};

} // namespace tarvo
