#pragma once

#include "platform/tables/field.h"

#include <memory>

class QRegularExpression;

namespace tarvo {

/// How a value is shown and what may be typed for it.
struct Format {
    FieldType type = FieldType::Text;
    int width = 0; ///< In code page bytes; 0 for no limit.
    int decimals = 0;
    DateFormat dates = DateFormat::Taiwan;
    bool isCapitals = false;
    bool isMemo = false; ///< Keeps line breaks and tabs, the only control characters that a value may hold.
    /// Of a text whose every byte has a meaning of its own: what is typed replaces as many bytes
    /// behind it, and what is removed leaves blanks, so that nothing else moves.
    bool isPositional = false;

    /// Of a text, its shape, as "999-999" or "9999.99.99": each 9 takes a digit or a blank, each
    /// other character stands for itself, and each part may stop short. A digit typed where the
    /// shape has a character of its own puts that character in first. Empty for any text.
    QString pattern = {};
    std::shared_ptr<const QRegularExpression> shape = {}; ///< `pattern` compiled, by shapedAs().

    /// Gives a text that shape, compiled once for every copy of this format.
    void shapedAs(const QString& mask);

    QString show(const Value& value) const;

    /// Nothing when the text names no value of this type.
    std::optional<Value> parse(const QString& text) const;

    /// What the box holds after the user's edit has turned `before` into `typed`. `caret` stands
    /// behind what was put in, and is kept there. Control characters are dropped; what was put in
    /// is cut to the width as a whole prefix, and `wasCut`, if given, tells whether it was.
    QString admit(QString typed, const QString& before, int& caret, bool* wasCut = nullptr) const;
};

} // namespace tarvo
