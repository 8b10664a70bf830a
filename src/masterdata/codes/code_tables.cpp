#include "masterdata/codes/code_tables.h"

namespace tarvo::masterdata {

using namespace st;

CodeGrid currencyScreen()
{
    return {"curtype",
            "幣別資料建立",
            cur_v,
            {text("幣別代號", currency.curtype), number("匯 率", currency.exrate).mask("99999.9999")}};
}

} // namespace tarvo::masterdata
