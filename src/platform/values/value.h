#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <variant>

namespace tarvo {

/// A text, number, date or logical, or the missing value that an outer join leaves.
///
/// Asking for a kind that it does not hold gives that kind's empty value.
class Value {
public:
    Value() = default;
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString(text)) {}
    Value(Decimal number) : held_(std::move(number)) {}
    Value(int number) : held_(Decimal(number)) {}
    Value(Date date) : held_(date) {}

    template <std::same_as<bool> Logical>
    Value(Logical logical) : held_(logical)
    {
    }

    template <class Kind>
    bool is() const
    {
        return std::holds_alternative<Kind>(held_);
    }

    template <class Kind>
    Kind as() const
    {
        return is<Kind>() ? std::get<Kind>(held_) : Kind{};
    }

    bool isMissing() const { return is<std::monostate>(); }

    /// Missing, blank, 0, the empty date or false.
    bool isEmpty() const;

    /// As a user reads it: numbers plain, logicals 1 and 0, a missing value blank.
    QString toString(DateFormat format) const;

    /// The same for files and programs, with dates as 2024-03-05.
    QString toString() const;

    friend bool operator==(const Value&, const Value&) = default;

    /// Texts are in code page order; a missing value comes first.
    friend std::strong_ordering operator<=>(const Value& a, const Value& b);

private:
    std::variant<std::monostate, QString, Decimal, Date, bool> held_;
};

} // namespace tarvo
