#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <memory>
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
    Value(const Decimal& number);
    Value(int number) : held_(Scaled{number, 0}) {}
    Value(Date date) : held_(date) {}

    template <std::same_as<bool> Logical>
    Value(Logical logical) : held_(logical)
    {
    }

    template <class Kind>
    bool is() const
    {
        if constexpr (std::same_as<Kind, Decimal>)
            return std::holds_alternative<Scaled>(held_) || std::holds_alternative<Large>(held_);
        else
            return std::holds_alternative<Kind>(held_);
    }

    template <class Kind>
    Kind as() const
    {
        if constexpr (std::same_as<Kind, Decimal>)
            return number();
        else
            return is<Kind>() ? std::get<Kind>(held_) : Kind{};
    }

    bool isMissing() const { return is<std::monostate>(); }

    /// Missing, blank, 0, the empty date or false.
    bool isEmpty() const;

    /// As a user reads it: numbers plain, logicals 1 and 0, a missing value blank.
    QString toString(DateFormat format) const;

    /// The same for files and programs, with dates as 2024-03-05.
    QString toString() const;

    friend bool operator==(const Value& a, const Value& b);

    /// Texts are in code page order; a missing value comes first.
    friend std::strong_ordering operator<=>(const Value& a, const Value& b);

private:
    /// A number as its units and places, which is how nearly every number is held: a table of
    /// many rows keeps half the memory that a Decimal in each of its cells would take.
    struct Scaled {
        std::int64_t units;
        int places;
        friend bool operator==(const Scaled&, const Scaled&) = default; // Numbers compare by value.
    };
    /// A number whose units pass 64 bits.
    using Large = std::shared_ptr<const Decimal>;

    Decimal number() const;
    /// Its kind, numbers alike whichever way they are held, in the order in which kinds sort.
    int kind() const;

    std::variant<std::monostate, QString, Scaled, Large, Date, bool> held_;
};

} // namespace tarvo
