#pragma once

#include "schema/ip.h"

namespace tarvo {

/// Where a pick list stands on the main window: its top at a character row and its left edge at
/// a character column.
struct ListPlace {
    int row = 5;
    int column = 20;
};

/// Where a key field's codes come from: the pick list that offers them, by its name in the
/// catalogue, and the field in which a code must exist. `at` is where its list stands unless the
/// key field says otherwise.
struct KeyList {
    const char* pshowform;
    const TextField& pshowkey;
    ListPlace at = {};
};

inline constexpr KeyList seekctm{"seekctm", st::ctm.ctmno};
inline constexpr KeyList seeksup{"seeksup", st::sup.supno, {4, 20}};
inline constexpr KeyList seeksupg{"seeksupg", ip::supg.supno};
inline constexpr KeyList seekgood{"seekgood", st::goods.goodno, {5, 5}};
inline constexpr KeyList seekbom{"seekbom", st::bom.prodno};
inline constexpr KeyList seeksales{"seeksales", st::sales.salesno};
inline constexpr KeyList seekstock{"seekstock", st::stock.stno};
inline constexpr KeyList seeksig{"seeksig", st::sig.signo};
inline constexpr KeyList seekbkcredit{"seekbkcredit", st::bkcredit.bankno};
inline constexpr KeyList seekprepo{"seekprepo", st::prepo.prepono, {5, 10}};
inline constexpr KeyList seekpo{"seekpo", st::po.pono, {5, 10}};
inline constexpr KeyList seekpitem{"seekpitem", st::pitem.pono, {2, 5}};
inline constexpr KeyList seekinp{"seekinp", st::inp.tradeno, {5, 10}};
inline constexpr KeyList seekcredit{"seekcredit", st::credit.tradeno};
inline constexpr KeyList seeksalc{"seeksalc", st::salc.salcno};
inline constexpr KeyList seeklc{"seeklc", ip::lc.tradeno};
inline constexpr KeyList seeklcno{"seeklcno", ip::lc.lcno};
inline constexpr KeyList seeklcpay{"seeklcpay", ip::lcpay.billno};
inline constexpr KeyList seekdapay{"seekdapay", ip::dapay.billno};
inline constexpr KeyList seekdppay{"seekdppay", ip::dppay.billno};
inline constexpr KeyList seekttpay{"seekttpay", ip::ttpay.billno};
inline constexpr KeyList seekbrow{"seekbrow", ip::bkbrow.billno};
inline constexpr KeyList seekbkpay{"seekbkpay", ip::bkpay.bkpayno};
inline constexpr KeyList seekipsg{"seekipsg", st::inp.sgateno};
inline constexpr KeyList seekincost{"seekincost", ip::incost.sgateno};
inline constexpr KeyList seekuser{"seekuser", ip::usermark.logno};
inline constexpr KeyList seekphmst{"seekphmst", ip::phmst.phmstno};
inline constexpr KeyList seekhelp{"seekhelp", ip::helpqv.helpno};

/// The phrases of one group, given in place of a key, and all phrases from a code on.
inline constexpr KeyList lookphrase{"lookphrase", ip::phrase.phrasename};
inline constexpr KeyList seekphra{"seekphra", ip::phrase.phrasename};

} // namespace tarvo
