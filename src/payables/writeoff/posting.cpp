#include "payables/writeoff/posting.h"

#include "platform/values/text.h"

namespace tarvo::payables {
namespace writeoff {

using st::inp;

Decimal totalOfReceivings(const Reader& db, const Rows& lines, const FieldOf<QString>& tradeno)
{
    return lines.sum([&](const Row& line) {
        return isBlank(line[tradeno]) ? Decimal{} : db.getname(line[tradeno], inp.tradeno, inp.tamount);
    });
}

} // namespace writeoff

namespace {

using namespace ip;

/// The total releases the letter's bank, and the loan takes up the loan bank's line.
void bookOnCreditLines(Transaction& tx, const Document& writeOff, int sign)
{
    useCredit(tx, writeOff[lcpay.bankno], -sign * writeOff[lcpay.totalamo] * writeOff[lcpay.boexrate]);
    useCredit(tx, writeOff[lcpay.bbankno], sign * writeOff[lcpay.bamount] * writeOff[lcpay.texrate]);
}

Decimal sumOfLines(const Rows& lines)
{
    return lines.sum(lcpitem.tamount);
}

/// The total is that of the lines' own amounts, which keep what was written off. The repayment
/// date belongs to the repayments unless the user changed it here.
void complete(Saving& saving)
{
    Row& header = saving.document.header;
    header.set(lcpay.totalamo, sumOfLines(saving.document.lines));
    if (saving.opened && saving.stored && header[lcpay.retdate] == saving.opened->header[lcpay.retdate])
        header.set(lcpay.retdate, saving.stored->header[lcpay.retdate]);
}

/// D/A, D/P and T/T write-offs total their receivings at the amounts that these have now.
template <class Header>
DocumentRules collectionRules(const Header& h, const WriteOffItem& l, const View& header, const View& lines,
                              const Series& series)
{
    DocumentRules rules = writeoff::rulesOf(h, l, header, lines, series);
    rules.complete = [&h, &l](Saving& saving) {
        saving.document.header.set(h.totalamo,
                                   writeoff::totalOfReceivings(saving.tx, saving.document.lines, l.tradeno));
    };
    return rules;
}

} // namespace

DocumentRules lcWriteOffRules()
{
    DocumentRules rules = writeoff::rulesOf(lcpay, lcpitem, lcpay_v, lcpitem_v, series::lcWriteOffs);
    writeoff::keepLoan(rules, lcpay, lcLoan);
    rules.complete = complete;
    rules.post = bookOnCreditLines;
    return rules;
}

DocumentRules daWriteOffRules()
{
    DocumentRules rules = collectionRules(dapay, dapitem, dapay_v, dapitem_v, series::daWriteOffs);
    writeoff::keepLoan(rules, dapay, daLoan);
    return rules;
}

DocumentRules dpWriteOffRules()
{
    DocumentRules rules = collectionRules(dppay, dppitem, dppay_v, dppitem_v, series::dpWriteOffs);
    writeoff::keepLoan(rules, dppay, dpLoan);
    return rules;
}

DocumentRules ttWriteOffRules()
{
    return collectionRules(ttpay, ttpitem, ttpay_v, ttpitem_v, series::ttWriteOffs);
}

} // namespace tarvo::payables
