#include "platform/values/value.h"

#include "platform/values/text.h"

namespace tarvo {

bool Value::isEmpty() const
{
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

std::strong_ordering operator<=>(const Value& a, const Value& b)
{
    if (a.held_.index() != b.held_.index())
        return a.held_.index() <=> b.held_.index();
    return a.is<QString>()   ? compareText(a.as<QString>(), b.as<QString>())
           : a.is<Decimal>() ? a.as<Decimal>() <=> b.as<Decimal>()
           : a.is<Date>()    ? a.as<Date>() <=> b.as<Date>()
                             : a.as<bool>() <=> b.as<bool>();
}

} // namespace tarvo
