#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QString>

namespace tarvo::purchasing {

/// `capprice`: the whole units of an amount in Chinese capital numerals, as a cheque writes them:
/// 10,500 is "壹萬伍佰圓整". Zero digits are not written; past eight digits it goes on with 億.
QString capprice(const Decimal& amount);

/// An order date as English letters write it: "MAR.05, 2015". An empty date keeps the shape.
QString englishDate(const Date& day);

} // namespace tarvo::purchasing
