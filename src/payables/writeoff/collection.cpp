/*
 * Builds the D/A, D/P and T/T write-off screens and their pick lists from one set of templates.
 * screenOf joins a header table, a line table, a Kind and the saving rules; `requires` tests on
 * the header's fields decide at compile time which pages and amounts appear. Changes to the lines
 * run totalRule, and the advance and the fee are percentages of the total it sets. The rules refer
 * to the table descriptors, so these must outlive the screens.
 */
#include "payables/writeoff/collection.h"

#include "payables/writeoff/writeoff.h"

namespace tarvo::payables {
namespace {

using namespace ip;
using st::bkcredit;
using st::inp;
using st::sup;

/// What sets each of the three apart.
struct Kind {
    QString name;
    QString caption;
    QString letter; ///< "D/A", "D/P" or "T/T".
    // A reference, also in copies of the Kind, so the key list must outlive them all.
    const KeyList& numbers;
    // Null where no loan is kept. Here it is tested only for null, to hide the source field and to
    // choose the command bar's manner.
    const char* loanSource = nullptr;
};

// Reads the receivings afresh through the same function that the saving rules use, so the screen
// and the saved header are totalled alike. Receivings of 1,000 and 250 with a third line left
// blank give 1,250.
template <class Header>
Rule totalRule(const Header& h, const WriteOffItem& l)
{
    // h and l are themselves references, so the captures reach the caller's descriptors and stay
    // valid after this function returns.
    return
        [&h, &l](Entry& e) { e.set(h.totalamo, writeoff::totalOfReceivings(e.db(), e.lines(), l.tradeno)); };
}

/// Supplier, currency and rate follow the letter of credit each time; the bank only when blank.
template <class Header>
Rule takeLetterOfCredit(const Header& h)
{
    return [&h](Entry& e) {
        // A blank number, or one that is not on file, gives no letter, and the header then keeps
        // what it had.
        if (const auto letter = writeoff::takeBankOfLetter(e, h)) {
            e.set(h.supno, (*letter)[lc.supno]);
            e.set(h.curtype, (*letter)[lc.curtype]);
            e.set(h.exrate, (*letter)[lc.exrate]);
        }
    };
}

/// The D/A and D/P write-offs total their lines again when a remark is left; the T/T write-off
/// only when a receiving number is.
template <class Header>
Item linesPage(const Header& h, const WriteOffItem& l)
{
    const Rule total = totalRule(h, l);
    Item remark = text("說    明", l.remark);
    if constexpr (requires { h.bbankno; })
        remark = remark.onLeave(total);
    // Of these columns the line itself holds just the receiving number and the remark; the others
    // are looked up by that number. The amounts are therefore the receiving's present ones, unlike
    // the L/C lines, which keep copies.
    return grid({
                    key("進貨單號", l.tradeno, seekinp).unchecked().onLeave(total),
                    shown("INVOICE NO.", inp.invono, l.tradeno),
                    shown("進貨日期", inp.tradedate, l.tradeno),
                    shown("進貨金額", inp.tamount, l.tradeno).asAmount(),
                    shown("廠商代號", inp.supno, l.tradeno),
                    remark,
                })
        .onLinesChanged(total);
}

/// The D/A redemption or the D/P prepayment: a percentage of TOTAL, then its NT$ value.
template <class Header>
Item advanceLine(const Header& h)
{
    // The field that the header has picks the branch; the other branch is not instantiated, so it
    // may name fields this header lacks.
    if constexpr (requires { h.waper; })
        return Line{number("贖單金額", h.waper).mask("99999.9999").onLeave([&h](Entry& e) {
                        // With TOTAL 10,000 and 30 keyed, this sets 3,000. The amount stays open
                        // to keying.
                        e.set(h.orgwapay, (e[h.totalamo] * e[h.waper].percent()).rounded(4));
                    }),
                    amount("%/", h.orgwapay).onLeave([&h](Entry& e) {
                        // Works from the amount as it stands, not from the percentage: 3,000 at a
                        // rate of 32.5 gives 97,500.
                        e.set(h.wapay, (e[h.orgwapay] * e[h.exrate]).rounded(4));
                    }),
                    amount("贖單NT$", h.wapay)};
    else
        return Line{number("預付金額", h.preper).mask("99999.9999").onLeave([&h](Entry& e) {
                        e.set(h.orgprepay, (e[h.totalamo] * e[h.preper].percent()).rounded(4));
                    }),
                    amount("%/", h.orgprepay).onLeave([&h](Entry& e) {
                        e.set(h.prepay, (e[h.orgprepay] * e[h.exrate]).rounded(4));
                    }),
                    amount("預付NT$", h.prepay)};
}

/// The fee is a percentage of TOTAL in the documents' currency, whatever its caption says.
template <class Header>
Item feeLine(const Header& h)
{
    Items fee{number("手續費NT", h.wkper).mask("99999.9999").onLeave([&h](Entry& e) {
                  // With TOTAL 10,000 and 0.25 keyed, the fee is 25; exrate takes no part.
                  e.set(h.wkpay, (e[h.totalamo] * e[h.wkper].percent()).rounded(4));
              }),
              amount("%/", h.wkpay), amount("郵電費NT", h.postage)};
    // The line is gathered as Items first because the due date joins it only where the header has
    // that field.
    if constexpr (requires { h.enddate; })
        fee.push_back(date("到期日期", h.enddate).todayWhenEmpty().calendar());
    return Line{fee};
}

// Builds the part of the form above the pages. The gather button gets an empty `fill`, since these
// lines store no amounts, and the total rule to run once the lines are replaced.
template <class Header>
Item headerOf(const Header& h, const Kind& kind, const WriteOffItem& l)
{
    Items lines{
        Line{ownKey("序       號", h.billno, kind.numbers),
             key("託收單號", h.lcno, seeklcno).unchecked().onLeave(takeLetterOfCredit(h)),
             date("沖帳日期", h.datadate).todayWhenEmpty().calendar()},
        Line{key("銀行代號", h.bankno, seekbkcredit).unchecked(),
             shown("銀行名稱", bkcredit.bankname, h.bankno), shown("額度性質", bkcredit.captype, h.bankno)},
        Line{key("廠商代號", h.supno, seeksup).unchecked(),
             shown("廠商名稱", sup.supname, h.supno).width(30)},
        Line{currencyCode("幣        別", h.curtype, h.exrate),
             number("匯        率", h.exrate).mask("99999.9999"), amount("TOTAL", h.totalamo).readOnly()},
        Line{text("大提單號", h.bgateno), text("小提單號", h.sgateno),
             writeoff::gatherButton(h.sgateno, l.tradeno, l.remark, {}, totalRule(h, l)).beside()},
    };
    // bbankno, the loan bank, marks a header that keeps a loan. Such a header also gets the
    // advance and the percentage fee; the other has a plain fee amount.
    if constexpr (requires { h.bbankno; }) {
        lines.push_back(advanceLine(h));
        lines.push_back(feeLine(h));
    } else {
        lines.push_back(amount("手續費NT", h.wkpay));
    }
    // Only the T/T write-off shows its source.
    const Item source = text("資料來源", h.dts).readOnly();
    lines.push_back(kind.loanSource ? source.hidden() : source);
    return Form{lines};
}

template <class Header>
RecordScreen screenOf(const Header& h, const WriteOffItem& l, const Kind& kind, DocumentRules rules)
{
    const QString lists = QString(kind.name).remove("pay");
    // The lambda is called on the spot, so that one variable can be initialised from either
    // compile-time branch. The 0 leaves the first day out of the loan days: 1 March to 31 March
    // counts 30.
    Pages pages = [&] {
        if constexpr (requires { h.bbankno; })
            return Pages{{"沖帳", linesPage(h, l)},
                         {"轉貸", writeoff::loanPage(h, 0)},
                         {"備註", memo("", h.remark, 8).phrases()}};
        else
            return Pages{{"沖帳", linesPage(h, l)}, {"備註", memo("", h.remark, 8).phrases()}};
    }();
    // The query and browse lambdas keep this copy, so their names and captions do not hang on the
    // caller's Kind.
    const Kind k = kind;
    return {
        .name = kind.name,
        .caption = kind.caption,
        .rules = std::move(rules),
        .form = Form{headerOf(h, kind, l), pages},
        .onNew = [&h](Entry& e) { e.set(h.datadate, e.today()); },
        .search = querying([&h, k] {
            // For D/A the dialog is named "dapaysfmt" and its result list "lookdapay"; the browse
            // list below becomes "lookdapaybrs".
            return writeoff::queryOf(
                h, k.name + "sfmt", k.letter + "沖帳資料查詢", "序       號", k.numbers,
                List{"look" + k.name, k.letter + "沖帳資料瀏覽",
                     writeoff::summaryColumns(h, "託收單號", column("銀行名稱", bkcredit.bankname))});
        }),
        .browse = browsing([&h, k] {
            return writeoff::browseListOf(h, "look" + k.name + "brs", k.letter + "應付沖帳資料瀏覽");
        }),
        .manner = k.loanSource ? writeoff::collectionManner() : BarManner{},
    };
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const Kind& daKind()
{
    static const Kind kind{"dapay", "D/A應付沖帳管理系統", "D/A", seekdapay, daLoan};
    return kind;
}

const Kind& dpKind()
{
    static const Kind kind{"dppay", "D/P應付沖帳管理系統", "D/P", seekdppay, dpLoan};
    return kind;
}

// The loan source is left out and so stays null, which gives this screen a visible source field
// and the default manner.
const Kind& ttKind()
{
    static const Kind kind{"ttpay", "T/T應付沖帳管理系統", "T/T", seekttpay};
    return kind;
}

} // namespace

// Header, lines, kind and rules must belong to the same write-off. The compiler does not catch a
// mix-up of the line tables, since each is passed as a WriteOffItem.
RecordScreen daWriteOffScreen()
{
    return screenOf(dapay, dapitem, daKind(), daWriteOffRules());
}
RecordScreen dpWriteOffScreen()
{
    return screenOf(dppay, dppitem, dpKind(), dpWriteOffRules());
}
RecordScreen ttWriteOffScreen()
{
    return screenOf(ttpay, ttpitem, ttKind(), ttWriteOffRules());
}

// Rows come from the view dapay_sv, while the columns are named by the fields of dapay.
PickList daWriteOffPickList()
{
    return writeoff::pickListOf(dapay, dapay_sv, "D/A沖帳資料瀏覽      ", "託收單號");
}
PickList dpWriteOffPickList()
{
    return writeoff::pickListOf(dppay, dppay_sv, "D/P沖帳資料瀏覽      ", "託收單號");
}
PickList ttWriteOffPickList()
{
    return writeoff::pickListOf(ttpay, ttpay_sv, "T/T沖帳資料瀏覽", "託收單號");
}

} // namespace tarvo::payables
