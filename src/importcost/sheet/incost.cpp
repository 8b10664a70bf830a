/*
 * Puts the import-cost sheet on a screen of three pages and ties its cells to the costing
 * functions. The screen does no arithmetic itself: leaving a cell runs a rule that hands the
 * document's header, its lines or the current line to costing, which writes the results back into
 * that same document. The button "計算" shares the costs out and leaves the mark `apportioning`
 * among the document's deeds. A later change of a share by hand erases the mark, and
 * completeSheet() looks for it in the save, so both sides must keep to that one name.
 */
#include "importcost/sheet/incost.h"

#include "framework/lists/grid.h"
#include "importcost/sheet/costing.h"
#include "importcost/sheet/incost_lists.h"
#include "importcost/sheet/unit_pay.h"
#include "platform/values/text.h"

namespace tarvo::importcost {
namespace {

using ip::incost;
using ip::incosti;

/// Leaving the number while adding takes in its receiving again, undoing what was changed since.
void load(Entry& e)
{
    // Only a sheet being added takes in a receiving, so passing through the number of a stored
    // sheet never replaces its lines.
    if (!e.isAdding() || isBlank(e[incost.sgateno]))
        return;
    // The lines have been replaced on success, so the grid starts again at the first of them. On
    // failure loadReceiving() has changed nothing, and the message is all that happens.
    if (loadReceiving(e.db(), e.document()))
        e.goToLine(0);
    else
        e.ws().msgbox("S此小提單號未建立進貨資料,請查明");
}

// Shared by all five payment cells. The sum is formed afresh from the header each time, so the
// order in which the charges are filled in does not matter.
void totalOfPayments(Entry& e)
{
    totalPayments(e.document().header);
}

void totalOfImportCharges(Entry& e)
{
    totalImportCharges(e.document().header);
}

/// Room enough for ten millions with their decimals, so that both groups fit side by side.
constexpr int chargeWidth = 11;

Item payment(const QString& caption, const NumberField& charge)
{
    return amount(caption, charge).width(chargeWidth).onLeave(totalOfPayments);
}

/// A charge whose name is stored on the sheet, in front of its amount.
Item namedCharge(const TextField& name, const NumberField& charge, Rule total)
{
    // Only the amount carries the rule, as a changed name moves no total. The caller passes the
    // total that the charge belongs to.
    return Line{text("", name).width(10), amount("", charge).width(chargeWidth).onLeave(std::move(total))};
}

// The `othpay` charges are split between the groups: 1 to 3 enter `totpay`, 4 and 5 enter
// `totincost`. A charge moved to the other group needs the other rule here and the same change in
// the costing functions. Both totals are read-only, because the next charge left would overwrite a
// typed one.
Item chargesPage()
{
    const auto importCharge = [](const TextField& name, const NumberField& charge) {
        return namedCharge(name, charge, totalOfImportCharges);
    };
    return Form{
        SideBySide{
            Group("付款費用:",
                  Form{payment("手  續  費", incost.wkpay), payment("郵  電  費", incost.postage),
                       namedCharge(incost.othname1, incost.othpay1, totalOfPayments),
                       namedCharge(incost.othname2, incost.othpay2, totalOfPayments),
                       namedCharge(incost.othname3, incost.othpay3, totalOfPayments),
                       amount("合      計", incost.totpay).width(chargeWidth).readOnly()}),
            Group(
                "進口費用:",
                Form{SideBySide{
                         Form{importCharge(incost.inname1, incost.freight),
                              importCharge(incost.inname2, incost.house),
                              importCharge(incost.inname3, incost.import),
                              importCharge(incost.inname4, incost.driver),
                              importCharge(incost.inname5, incost.make),
                              importCharge(incost.inname6, incost.smake),
                              importCharge(incost.inname7, incost.stl)},
                         Form{importCharge(incost.inname8, incost.gspay),
                              importCharge(incost.inname9, incost.dppay),
                              importCharge(incost.inname10, incost.workpay),
                              importCharge(incost.inname11, incost.loadpay),
                              importCharge(incost.inname12, incost.advpay),
                              importCharge(incost.othname4, incost.othpay4),
                              importCharge(incost.othname5, incost.othpay5)},
                     },
                     Line{spacer(), amount("合        計", incost.totincost).width(chargeWidth).readOnly()}}),
        },
        Line{amount("外幣總額:", incost.amount).onLeave([](Entry& e) { setAllocationRates(e.document()); }),
             number("報關匯率", incost.exrate).mask("99999.9999"),
             currencyCode("幣別", incost.curtype, incost.exrate)},
        Line{amount("台幣成本:", incost.ntcost),
             button("...", [](Entry& e) { gatherNtCost(e.db(), e.settings(), e.document().header); })
                 .tip("按滑鼠左鍵,將自動計算台幣成本")
                 .whileEditing()
                 .beside(),
             number("營業稅", incost.iotax), amount("報關關稅", incost.totgate)},
    };
}

// Takes the duty (C) as it stands, so a duty typed by hand survives a change of A or B.
void totalOfLine(Entry& e)
{
    totalLine(e.db(), e.document().header, e.line());
}

// Works out the duty (C) anew before the total, and so replaces a typed one. For that reason only
// the dutiable value and the duty rate use this rule.
void costOfLine(Entry& e)
{
    costLine(e.db(), e.document().header, e.line());
}

/// The quantity, the goods and the total enter the unit cost, as the save works it out.
void unitCostOfLine(Entry& e)
{
    unitCostLine(e.db(), e.document().header, e.line());
}

/// A share as it was when the user came into its cell.
const NumberField shareOnEntry{"shareOnEntry", 15, 4};

/// A share that the user types after "計算" is his own, so that the save must not apportion the
/// sheet again.
Item share(Item cell, const NumberField& field)
{
    // Entering the cell notes its value and leaving compares, so merely passing through keeps the
    // mark. With 500 on entry, leaving at 500 changes nothing, while leaving at 510 erases
    // `apportioning` and the save keeps the typed share. The one `shareOnEntry` serves both
    // columns because each entry sets it again. The field is captured by reference and must
    // outlive the screen.
    return cell.onEnter([&field](Entry& e) { e.set(shareOnEntry, e[field]); }).onLeave([&field](Entry& e) {
        if (e[field] != e[shareOnEntry])
            e.document().deeds.erase(apportioning);
    });
}

// A change of basis alters only the divisor of the unit costs here. A and B keep their shares
// until "計算" is pressed.
void unitCostsByBasis(Entry& e)
{
    unitCosts(e.db(), e.document());
}

Item linesPage()
{
    // A typed total goes through unitCostOfLine(), not totalOfLine(), which would put the sum of
    // A, B and C back over it. Leaving the goods may fill in a duty rate but does not work out C;
    // that follows when the rate or the dutiable value is left, or in the save.
    return Form{
        grid({
            key("貨品代號", incosti.goodno, seekgood)
                .onLeave([](Entry& e) { proposeDutyRate(e.db(), e.line()); })
                .onLeave(unitCostOfLine),
            quantity("進貨數量", incosti.tradeqty).onLeave(unitCostOfLine),
            price("原幣單價", incosti.saleprice),
            share(number("總進貨台幣(A)", incosti.gamount).mask("999999999.9999").onLeave(totalOfLine),
                  incosti.gamount),
            share(number("總分攤費用(B)", incosti.tdispay1)
                      .mask("999999999.9999")
                      .tip("按右鍵可計算分攤金額")
                      .onRightClick(askAllocation)
                      .onLeave(totalOfLine)
                      .onLeave([](Entry& e) { proposeDutyPerUnit(e.document().header, e.line()); }),
                  incosti.tdispay1),
            number("完稅價(NT$)", incosti.unitpay2).onLeave(costOfLine),
            number("關稅率", incosti.grate).onLeave(costOfLine),
            number("關稅總價NT$(C)", incosti.tdispay2).onLeave(totalOfLine),
            number("成本總價", incosti.tcost).onLeave(unitCostOfLine),
            number("單位成本", incosti.unitcost),
        }),
        Line{
            options("分攤方式", incost.costtype, {"依進貨數量", "依進貨金額", "單位材積", "重量", "自行輸入"})
                .onChange(unitCostsByBasis),
            button("計算",
                   [](Entry& e) {
                       // Overwrites A and B on every line, shares typed by hand included, and sets
                       // the mark that lets the save repeat the work on the merged sheet.
                       apportion(e.db(), e.settings(), e.document());
                       e.focus(incosti.goodno);
                   })
                .tip("按滑鼠左鍵,將自動計算分攤費用")
                .whileEditing()},
    };
}

} // namespace

RecordScreen importCostScreen()
{
    return {
        .name = "incost",
        .caption = "進口成本處理系統",
        .rules =
            {
                .header = &ip::incost_v,
                .lines = &ip::incosti_v,
                .closing = ClosingRule{incost.datadate, "處理日期"},
                .stamped = {incost.datadate},
                .required = {incosti.goodno},
                .complete = completeSheet,
            },
        .form =
            Form{
                Line{ownKey("小提單號", incost.sgateno, seekipsg).onLeave(load),
                     date("處理日期", incost.datadate).todayWhenEmpty().calendar()},
                Line{key("報關行代號", incost.supno, seeksupg),
                     shown("名稱", ip::supg.supname, incost.supno)},
                Pages{{"費用", chargesPage()},
                      {"分攤", linesPage()},
                      {"備註", memo("", incost.remark).phrases()}},
            },
        .onNew =
            [](Entry& e) {
                // The basis needs a starting value because the unit costs and "計算" both depend on
                // it. The charge names are copied into the sheet, so each sheet can change its
                // own.
                e.set(incost.datadate, e.today());
                e.set(incost.costtype, 1);
                fillChargeNames(e.settings(), e.document().header);
            },
        .search = findSheet,
        .browse = browsing(sheetBrowseList),
        .print = printSheet,
    };
}

} // namespace tarvo::importcost
