/*
 * Lets the user set one line's charges (B) from a share of the shipment's costs. askAllocation()
 * gathers the figures into a request, the dialog works on fields of its own, and only a confirmed
 * answer reaches the line through allocate().
 */
#include "importcost/sheet/unit_pay.h"

#include "framework/fields/screen.h"
#include "importcost/sheet/costing.h"

namespace tarvo::importcost {
namespace {

// The dialog's own values.
const NumberField costs{"costs", 14, 4};   ///< 費用總金額
const NumberField rate{"rate", 10, 4};     ///< 分 攤 率 %
const NumberField share{"share", 14, 4};   ///< 分 攤 金 額
const LogicalField mayChange{"mayChange"}; ///< The sheet is being added or edited.

Screen allocationDialog(const AllocationRequest& request)
{
    // Read from the dialog's own field, which `onOpen` fills, so one condition governs both cells
    // and both buttons.
    const Predicate changeable = [](const Entry& e) { return e[mayChange]; };
    return {
        .name = "getunitpay",
        .caption = "分攤費用計算",
        .form =
            Form{
                amount("費用總金額", costs).readOnly(),
                number("分 攤 率 %", rate).mask("99999.9999").enabledWhen(changeable),
                amount("分 攤 金 額", share).enabledWhen(changeable),
                Strip{spacer(), okButton().enabledWhen(changeable),
                      button("", [](Entry& e) { e.set(share, allocated(e.settings(), e[costs], e[rate])); })
                          .icon("calculator")
                          .tip("試算")
                          .named("trial")
                          .enabledWhen(changeable),
                      cancelButton()},
            },
        .onOpen =
            [request](Entry& e) {
                // Payments of 300, import charges of 700 and a NT$ cost of 9000 open the dialog
                // with 10000. The share starts at 0 until it is typed or the trial button works it
                // out.
                e.set(costs, request.costs());
                e.set(rate, request.shipmentRate());
                e.set(share, 0);
                e.set(mayChange, request.mayChange);
            },
        .formSet = "getunitpay",
    };
}

} // namespace

void askAllocation(Entry& e)
{
    if (e.lineIndex() < 0)
        return;
    const Row& sheet = e.document().header;
    const auto request = AllocationRequest::of(e.settings(), sheet, e.line(), e.acceptsInput());
    // A sheet that takes no input can still be looked at here, but its line stays untouched.
    if (const auto asked = ask(e.ws(), allocationDialog(request)); asked && request.mayChange) {
        const int d = e.settings().amountDecimals();
        allocate(e.db(), e.settings(), sheet, e.line(),
                 {(*asked)[share].rounded(d), (*asked)[rate].rounded(4)});
        // The line's share is the user's own now, and a save must not apportion it again.
        e.document().deeds.erase(apportioning);
    }
    e.focus(ip::incosti.tdispay1);
}

} // namespace tarvo::importcost
