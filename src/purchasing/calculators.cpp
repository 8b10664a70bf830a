/*
 * Runs the dialogs that work out a purchasing line's quantity from its packing and that ask for a
 * tax rate. calculateLineQuantity() reads the current line into a Packing, askPacking() shows it
 * in the dialog's own boxes, and the answer is written back to the line. packingIn() reads those
 * boxes both for the calculate button and for the final answer, so both follow the same formula.
 */
#include "purchasing/calculators.h"

#include "schema/st.h"

namespace tarvo::purchasing {
namespace {

// The calculator's own boxes. The counts and the result take up to four quantity decimals; the
// answer keeps three, as the lines do.
const NumberField pqty1{"pqty1", 13, 4};
const NumberField pqty2{"pqty2", 13, 4};
const NumberField pqty4{"pqty4", 13, 4};
const NumberField pquan1{"pquan1", 10, 4};
const NumberField pquan2{"pquan2", 10, 4};
const TextField punit1{"punit1", 4};
const TextField punit2{"punit2", 4};
const TextField unit{"unit", 4};
// Only shown: packingIn() works the quantity out afresh from the counts, so the answer is right
// even if the button was not pressed after the last change.
const NumberField result{"tradeqty", 13, 4};
const NumberField rate{"rate", 8, 2}; ///< Tax rate in percent.

Packing packingIn(const Entry& e, const Packing& given)
{
    // Starting from `given` keeps the goods number and the unit names, which are not read back
    // from the boxes.
    Packing packing = given;
    packing.pqty1 = e[pqty1];
    packing.pqty2 = e[pqty2];
    packing.pqty4 = e[pqty4];
    packing.pquan1 = e[pquan1];
    packing.pquan2 = e[pquan2];
    packing.tradeqty = packing.quantity(e.settings().quantityDecimals());
    return packing;
}

void compute(Entry& e)
{
    e.set(result, packingIn(e, {}).tradeqty);
}

/// What the calculator answers: the quantity and the counts in three decimals, the contents in four.
Packing answerOf(Packing packing)
{
    constexpr int answerDecimals = 3;
    // The quantity has already been worked out from the counts as typed, before they are rounded
    // here. A count of 1.2346 with 10 in a pack gives 12.346, although the count itself is
    // answered as 1.235.
    for (Decimal* figure : {&packing.tradeqty, &packing.pqty1, &packing.pqty2, &packing.pqty4})
        *figure = figure->rounded(answerDecimals);
    return packing;
}

} // namespace

Decimal Packing::quantity(int decimals) const
{
    // Rounding comes once, on the sum. 2 packs of 12, 3 packs of 6 and 5 loose units make 24 + 18
    // + 5 = 47.
    return (pqty1 * pquan1 + pqty2 * pquan2 + pqty4).rounded(decimals);
}

std::optional<Packing> askPacking(Workstation& ws, const QString& name, const QString& caption,
                                  const Packing& packing, EditState state)
{
    const Form form{
        Line{quantity("", pqty1), label("ｘ"), number("", pquan1).mask("99999.9999"),
             text("", punit1).readOnly(), label("＋")},
        Line{quantity("", pqty2), label("ｘ"), number("", pquan2).mask("99999.9999"),
             text("", punit2).readOnly(), label("＋")},
        Line{quantity("", pqty4), text("", unit).readOnly()},
        Line{quantity("數量", result).readOnly(), button("計算", compute).whileEditing()},
        // Outside adding and editing the figures are only shown, and only cancel closes.
        Strip{spacer(), okButton().whileEditing(), cancelButton()},
    };
    const auto answer = ask(ws, {.name = name,
                                 .caption = caption,
                                 .form = form,
                                 .onOpen =
                                     [&](Entry& e) {
                                         e.set(pqty1, packing.pqty1);
                                         e.set(pqty2, packing.pqty2);
                                         e.set(pqty4, packing.pqty4);
                                         e.set(pquan1, packing.pquan1);
                                         e.set(pquan2, packing.pquan2);
                                         e.set(punit1, packing.punit1);
                                         e.set(punit2, packing.punit2);
                                         e.set(unit, packing.unit);
                                         // Until the button is pressed the box shows the quantity
                                         // handed in, not one worked out from the counts.
                                         e.set(result, packing.tradeqty);
                                     },
                                 .state = state});
    // Any other state gives nothing, however the dialog was closed, so a caller cannot write
    // figures back to a record that is only being shown.
    if (!answer || (state != EditState::Adding && state != EditState::Editing))
        return std::nullopt;
    return answerOf(packingIn(*answer, packing));
}

void calculateLineQuantity(Entry& e, const PackingFields& line, const QString& name, const QString& caption)
{
    // Without lines there is no current line to read or to write.
    if (e.lines().empty())
        return;
    // The values go in by position and must follow the order of Packing's members. The counts and
    // contents are all Decimals, so two of them swapped would still compile.
    const Packing packing{e[line.goodno], e[line.pqty1],  e[line.pqty2],  e[line.pqty4], e[line.pquan1],
                          e[line.pquan2], e[line.punit1], e[line.punit2], e[line.unit],  e[line.tradeqty]};
    const auto answer = askPacking(e.ws(), name, caption, packing, e.pCondflag);
    if (!answer)
        return;
    // The goods number and the units are not written back, since the calculator cannot change
    // them.
    e.set(line.tradeqty, answer->tradeqty);
    e.set(line.pqty1, answer->pqty1);
    e.set(line.pqty2, answer->pqty2);
    e.set(line.pqty4, answer->pqty4);
    e.set(line.pquan1, answer->pquan1);
    e.set(line.pquan2, answer->pquan2);
    e.focus(line.tradeqty);
}

void proposeGoodsPacking(Entry& e, const PackingFields& line)
{
    using st::goods;
    const auto found = e.db().find(goods.goodno, e[line.goodno]);
    // Goods that are not on file leave the line as it is.
    if (!found)
        return;
    e.propose(line.punit1, (*found)[goods.punit1]);
    e.propose(line.punit2, (*found)[goods.punit2]);
    e.propose(line.unit, (*found)[goods.unit]);
    // Only units and contents come from the goods; the counts and the quantity remain the line's
    // own.
    e.propose(line.pquan1, (*found)[goods.pquan1]);
    e.propose(line.pquan2, (*found)[goods.pquan2]);
}

std::optional<Decimal> askTaxRate(Workstation& ws, const QString& name)
{
    // The box opens with 5, and the answer stays in percent: a caller gets 5, not 0.05.
    const auto answer =
        ask(ws, {.name = name,
                 .caption = "請輸入稅率",
                 .form = Form{Line{number("稅率", rate).mask("99999.99").suffix("％")}, okAndCancel()},
                 .onOpen = [](Entry& e) { e.set(rate, 5); }});
    return answer ? std::optional{(*answer)[rate]} : std::nullopt;
}

} // namespace tarvo::purchasing
