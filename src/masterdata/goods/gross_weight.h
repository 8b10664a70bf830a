#pragma once

#include "framework/fields/screen.h"

namespace tarvo::masterdata {

/// The value of an arithmetic expression of numbers, + - * / and brackets, in double precision.
/// Nothing else is read, and nothing of it is ever run. Throws Refusal when the text is no such
/// expression or divides by zero.
double evaluateExpression(QStringView expression);

/// A goods item's unit gross weight and the expression it was worked out from.
struct GrossWeight {
    QString expression;
    Decimal value;
};

/// The calculator `getgw`: shows `shown`, lets the user try expressions when `mayChange`, and
/// gives what was confirmed, the value rounded to 4 places; nothing when the user quits.
std::optional<GrossWeight> getgw(Workstation& ws, const GrossWeight& shown, bool mayChange);

} // namespace tarvo::masterdata
