/*
 * Builds the entry screen and the pick list for footers, both on the same table and keyed by the
 * footer number. The pick list shows only the first text line beside the number.
 */
#include "masterdata/codes/footers.h"

namespace tarvo::masterdata {

using st::sig;

RecordScreen footerScreen()
{
    // Static because the rules of the returned screen hold only its address, so it has to outlive
    // this call.
    static const View byNumber{"sig", View::Edit, sig.signo};
    return {
        .name = "sig",
        .caption = "單尾說明建立系統",
        .rules = {.header = &byNumber, .acceptsBlankKey = true},
        .form =
            Form{
                ownKey("單尾編號", sig.signo, seeksig),
                text("說 明 1", sig.line_1).phrases(),
                text("說 明 2", sig.line_2).phrases(),
                text("說 明 3", sig.line_3).phrases(),
                text("說 明 4", sig.line_4).phrases(),
                text("說 明 5", sig.line_5).phrases(),
                text("說 明 6", sig.line_6).phrases(),
                text("說 明 7", sig.line_7).phrases(),
                text("說 明 8", sig.line_8).phrases(),
            },
        .hasAdjustButton = false,
        .hasBrowseButton = false,
    };
}

PickList footerPickList()
{
    return {st::sig_sv, "單尾選擇視窗", {column("單尾編號", sig.signo), column("說       明", sig.line_1)}};
}

} // namespace tarvo::masterdata
