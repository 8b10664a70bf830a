/*
 * Describes the credit note screen with its pick list, browse list and search dialog.
 * receivingOfInvoice() ties a note to the receiving that its invoice number names, and the invoice
 * check, the proposed commission and the shown invoice amount all go through it. The screen's
 * search and browse both hand back a credit number, which is blank when nothing was chosen.
 */
#include "purchasing/credit/credit.h"

#include "platform/values/text.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

std::optional<Row> receivingOf(const Entry& e)
{
    return receivingOfInvoice(e.db(), e[credit.invono], e[credit.supno]);
}

void checkInvoice(Entry& e)
{
    // A blank invoice number, or one that no receiving has, passes without a message.
    const auto receiving = receivingOf(e);
    if (!receiving)
        return;
    // receivingOfInvoice() gives another supplier's receiving only when this supplier has none
    // with that invoice number, so a difference here means that no receiving fits. The message
    // does not clear the number, but the currency is then not proposed.
    if ((*receiving)[inp.supno] != e[credit.supno])
        return void(e.ws().msgbox("S此INVOICE不屬於" + e[credit.supno].leftJustified(10) + "請CHECK"));
    e.propose(credit.curtype, (*receiving)[inp.curtype]);
}

/// The commission that the receiving's rate gives, unless one has been typed.
void proposeCommission(Entry& e)
{
    const auto receiving = receivingOf(e);
    const Decimal rate = receiving ? (*receiving)[inp.commission] : Decimal{0};
    // The rate is in percent: an amount of 2000 at rate 3 proposes 60. Without a receiving the
    // rate is 0, and so is the proposal.
    e.propose(credit.comdis, (e[credit.amount] * rate).dividedBy(100, e.settings().amountDecimals()));
}

Value invoiceAmount(const Entry& e)
{
    const auto receiving = receivingOf(e);
    // Without a receiving the value is missing rather than 0, which keeps "no invoice found" apart
    // from an invoice of nothing.
    return receiving ? Value{(*receiving)[inp.tamount]} : Value{};
}

// Shared by the pick list and the list of notes found by invoice number, so that both show the
// same columns.
Items summaryColumns()
{
    return {column("CREDIT NO.", credit.tradeno), column("DATE", credit.tradedate),
            column("SUP. NO.", credit.supno), shown("SUPPLIER", sup.supname, credit.supno),
            column("INVOICE NO.", credit.invono)};
}

} // namespace

std::optional<Row> receivingOfInvoice(const Reader& db, const QString& invono, const QString& supno)
{
    // A blank number would otherwise match the receivings that have no invoice number yet.
    if (isBlank(invono))
        return std::nullopt;
    // Several receivings may carry one invoice number. The order makes the choice stable: the
    // supplier's lowest receiving number, or else the lowest of all.
    const Rows receivings = db.select(Query{inp}.where(inp.invono == invono).orderBy({inp.tradeno}));
    const auto own = std::ranges::find(receivings, supno, [](const Row& r) { return r[inp.supno]; });
    if (own != receivings.end())
        return *own;
    // Falling back on another supplier's receiving is what lets checkInvoice() notice the
    // mismatch.
    return receivings.empty() ? std::nullopt : std::optional{receivings.front()};
}

RecordScreen creditScreen()
{
    // Credit notes are edited in their table directly, in stored order.
    static const View byStoredOrder{"credit", View::Edit, credit.tradeno, {}};
    // The rules keep the address of the view, so it is static and outlives this call.
    return {
        .name = "credit",
        .caption = "貸項通知管理系統",
        .rules = {.header = &byStoredOrder, .closing = ClosingRule{credit.tradedate}},
        .form =
            Form{
                Line{ownKey("CREDIT NO.", credit.tradeno, seekcredit),
                     date("DATE", credit.tradedate).todayWhenEmpty().calendar()},
                Line{key("SUP. NO.", credit.supno, seeksup).listAt(5, 20).onlyWarns(),
                     shown("SUPPLIER ", sup.supname, credit.supno)},
                Line{text("INVOICE NO.", credit.invono).onLeave(checkInvoice),
                     computed("INV.AMOUNT", inp.tamount, invoiceAmount).asAmount()},
                Line{currencyCode("CURRENCY", credit.curtype)},
                Line{amount("CREDIT AMOUNT<+>", credit.amount).onLeave(proposeCommission),
                     check("CLOSE", credit.clsmark)},
                Line{amount("CREDIT COMM.    <->", credit.comdis), check("CLOSE", credit.clsmarkc)},
                memo("DESCRIPTION", credit.desc).phrases(),
                memo("REMARK", credit.remark).phrases(),
            },
        .onNew = [](Entry& e) { e.set(credit.tradedate, e.today()); },
        .search = askCreditNote,
        .browse =
            [](Workstation& ws) {
                const BrowseList list = creditBrowseList();
                const auto chosen = browse(ws, list);
                // A browse closed without a choice gives a blank number, not an empty optional.
                return std::optional{chosen ? (*chosen)[credit.tradeno] : QString()};
            },
        .showsIdlePrintButton = true,
    };
}

PickList creditPickList()
{
    return {credit_sv, "貸項通知選擇視窗", summaryColumns()};
}

BrowseList creditBrowseList()
{
    // The join goes by invoice number alone, so a note whose invoice number stands on several
    // receivings can appear once for each, whereas the screen settles on one receiving through
    // receivingOfInvoice().
    return {
        .name = "lookcreditbrs",
        .caption = "貸項通知資料瀏覽",
        .rows = Query{credit}
                    .lookUp(credit.supno, sup.supno, {sup.supname})
                    .joinUnlessBlank(credit.invono, inp.invono, {inp.tamount}),
        .columns = {column("CREDIT NO", credit.tradeno), column("DATE", credit.tradedate),
                    column("SUP NO", credit.supno), column("SUPPLIER", sup.supname),
                    column("INVOICE", credit.invono), column("CURRENCY", credit.curtype),
                    amount("INV. AMOUNT", inp.tamount), amount("CREDIT AMOUNT", credit.amount),
                    check("CLOSE", credit.clsmark), amount("CREDIT COMM.", credit.comdis),
                    check("CLOSE", credit.clsmarkc)},
        .sorts = {{"CREDIT NO", credit.tradeno}, {"SUP NO", credit.supno}, {"INVOICE", credit.invono}},
        .searchCaption = "速查",
        .repeatsRows = true,
    };
}

std::optional<QString> askCreditNote(Workstation& ws)
{
    // Whether CREDIT NO. holds what was typed into it; a number from its pick list leaves
    // INVOICE NO. open.
    static const LogicalField isNumberTyped{"isNumberTyped"};
    // The two boxes shut each other out: an invoice number closes CREDIT NO., and a typed credit
    // number closes INVOICE NO. Clearing the one that was typed opens the other again.
    const auto asked = ask(
        ws, {.name = "creditsfmt",
             .caption = "貸項通知資料查詢視窗",
             .form = Form{key("CREDIT NO.", credit.tradeno, seekcredit)
                              .onChange([](Entry& e) { e.set(isNumberTyped, !isBlank(e[credit.tradeno])); })
                              .onPick([](Entry& e, const Row&) { e.set(isNumberTyped, false); })
                              .enabledWhen([](const Entry& e) { return isBlank(e[credit.invono]); }),
                          text("INVOICE NO.", credit.invono).enabledWhen([](const Entry& e) {
                              return !e[isNumberTyped];
                          }),
                          okAndCancel()},
             .formSet = stdforms});
    // Cancelling gives a blank number. A credit number, typed or picked, is returned as it stands
    // and goes before an invoice number entered beside it.
    if (!asked || !isBlank((*asked)[credit.tradeno]))
        return asked ? (*asked)[credit.tradeno] : QString();
    if (isBlank((*asked)[credit.invono]))
        return QString();
    const List list{"lookcredit", "貸項通知資料瀏覽視窗", summaryColumns()};
    // An invoice number may belong to several credit notes, so the user picks one from those that
    // match, listed by credit number; leaving the list without a choice gives a blank number.
    const auto chosen = choose(
        ws, list,
        {ws.db(), Query{credit}.where(credit.invono == (*asked)[credit.invono]).orderBy({credit.tradeno})});
    return chosen ? (*chosen)[credit.tradeno] : QString();
}

} // namespace tarvo::purchasing
