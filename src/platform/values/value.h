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
    Value(const QString& text);
    Value(const char* text) : Value(QString(text)) {}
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
        else if constexpr (std::same_as<Kind, QString>)
            return std::holds_alternative<Text>(held_);
        else
            return std::holds_alternative<Kind>(held_);
    }

    template <class Kind>
    Kind as() const
    {
        if constexpr (std::same_as<Kind, Decimal>)
            return number();
        else if constexpr (std::same_as<Kind, QString>)
            return is<QString>() && std::get<Text>(held_) ? *std::get<Text>(held_) : QString();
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
    /// A number as its units and places, which is how nearly every number is held. With texts
    /// held apart, a value takes 24 bytes: a table of many rows keeps little more than its cells.
    struct Scaled {
        std::int64_t units;
        int places;
        friend bool operator==(const Scaled&, const Scaled&) = default; // Numbers compare by value.
    };
    /// A number whose units pass 64 bits.
    using Large = std::shared_ptr<const Decimal>;
    /// A text, shared by the copies of the value; none for the null text.
    using Text = std::shared_ptr<const QString>;

    Decimal number() const;
    /// Its kind, numbers alike whichever way they are held, in the order in which kinds sort.
    int kind() const;

    std::variant<std::monostate, Text, Scaled, Large, Date, bool> held_;
};

} // namespace tarvo
