/*
 * Holds the operations that must treat a number alike whether it is kept as Scaled or as Large.
 * number() turns either form back into a Decimal, and kind() gives both one rank, which equality
 * and ordering compare before they look at contents.
 */
#include "platform/values/value.h"

#include "platform/values/text.h"

namespace tarvo {

// A null text is still a text, held as an empty pointer, and so differs from the missing value.
Value::Value(const QString& text) : held_(text.isNull() ? Text{} : std::make_shared<const QString>(text)) {}

Value::Value(const Decimal& number)
{
    if (const auto held = number.held())
        held_ = Scaled{held->first, held->second};
    else
        held_ = std::make_shared<const Decimal>(number);
}

Decimal Value::number() const
{
    if (const auto* scaled = std::get_if<Scaled>(&held_))
        return Decimal::fromScaled(scaled->units, scaled->places);
    if (const auto* large = std::get_if<Large>(&held_))
        return **large;
    return {};
}

int Value::kind() const
{
    const auto index = int(held_.index());
    // Large, at index 3, folds into Scaled's 2, so dates become 3 and logicals 4.
    return index <= 2 ? index : index - 1;
}

bool Value::isEmpty() const
{
    if (const auto* scaled = std::get_if<Scaled>(&held_))
        return scaled->units == 0;
    // Kinds not held read as empty, so only the held one decides.
    return isBlank(as<QString>()) && as<Decimal>().isZero() && as<Date>().isEmpty() && !as<bool>();
}

QString Value::toString(DateFormat format) const
{
    return is<Date>() ? as<Date>().toString(format) : toString();
}

QString Value::toString() const
{
    if (is<Decimal>())
        return as<Decimal>().toString();
    if (is<Date>())
        return as<Date>().toIso();
    if (is<bool>())
        return as<bool>() ? "1" : "0";
    return as<QString>();
}

bool operator==(const Value& a, const Value& b)
{
    if (a.kind() != b.kind())
        return false;
    const auto* scaled = std::get_if<Value::Scaled>(&a.held_);
    const auto* other = std::get_if<Value::Scaled>(&b.held_);
    // Equal places allow comparing units directly; 1.5 and 1.50 go on to Decimal's comparison.
    if (scaled && other && scaled->places == other->places)
        return scaled->units == other->units;
    if (a.is<QString>()) {
        const Value::Text& text = std::get<Value::Text>(a.held_);
        const Value::Text& other = std::get<Value::Text>(b.held_);
        return text == other || (text && other ? *text == *other : a.as<QString>() == b.as<QString>());
    }
    return a.is<Decimal>() ? a.as<Decimal>() == b.as<Decimal>() : a.held_ == b.held_;
}

std::strong_ordering operator<=>(const Value& a, const Value& b)
{
    if (a.kind() != b.kind())
        return a.kind() <=> b.kind();
    // Two missing values reach the last branch, where both read as false and come out equal.
    return a.is<QString>()   ? compareText(a.as<QString>(), b.as<QString>())
           : a.is<Decimal>() ? a.as<Decimal>() <=> b.as<Decimal>()
           : a.is<Date>()    ? a.as<Date>() <=> b.as<Date>()
                             : a.as<bool>() <=> b.as<bool>();
}

} // namespace tarvo
