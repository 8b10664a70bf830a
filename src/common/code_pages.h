#pragma once

#include "common/workstation.h"

namespace tarvo {

/// A Traditional Chinese text as code page 936 holds it, in Simplified characters when asked;
/// a character that the code page lacks becomes "?".
QString big2gb(const QString& text, bool toSimplifiedCharacters);

/// A Simplified Chinese text in Traditional characters, as code page 950 holds it.
QString gb2big(const QString& text);

/// Converts every text and memo field of a table of ours in one transaction, or none of it when
/// anything fails: mode "BIG" to Traditional characters, "GB" to Simplified ones, in any letter
/// case. Our tables hold Unicode, so a mere change of code page ("GB2") changes nothing.
/// Throws Error for a table that does not exist.
void setdb_code(Workstation& ws, const QString& tableName, const QString& mode);

} // namespace tarvo
