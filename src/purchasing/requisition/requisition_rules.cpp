/*
 * Supplies what saving a requisition needs: its number, its required columns and its totals.
 * `requisitionRules` bundles these for the common document code, with `takeNumber` behind the
 * numbering and `total` as the completing step. `total` gets its figures from the two public
 * functions, which take plain values and write nothing themselves.
 */
#include "purchasing/requisition/requisition_rules.h"

#include "common/messages.h"
#include "platform/values/text.h"

#include <QRegularExpression>

namespace tarvo::purchasing {
namespace {

using namespace st;

const Decimal fivePercent = Decimal::parse(u"0.05").value();

/// The highest five digits among the stored numbers that are the prefix and five digits.
int highestStored(const Reader& db, const QString& prefix)
{
    static const QRegularExpression fiveDigits("^[0-9]{5}$");
    int highest = -1;
    for (const Row& row :
         db.select(Query{prepo}.only({prepo.prepono}).where(beginsWith(prepo.prepono, prefix)))) {
        // The query tests only how the number begins, so the rest is checked here: six characters
        // once trimmed, the last five of them digits.
        const QString number = row[prepo.prepono].trimmed();
        if (number.size() == 6 && number.startsWith(prefix) && fiveDigits.match(number.mid(1)).hasMatch())
            highest = std::max(highest, number.mid(1).toInt());
    }
    // Still -1 when nothing qualified, which keeps "none stored" apart from a stored 00000.
    return highest;
}

/// Takes the counter's next number; when stored requisitions have gone past the counter, the
/// number after the highest of them, which the counter then holds. All in the caller's transaction.
QString takeNumber(Transaction& tx, const Settings& settings, const Row&)
{
    const QString prefix = settings.raw(option::requisitionPrefix);
    const QString taken = getbotno(tx, seqno.ppseqno, prefix);
    // With 00118 taken from the counter and 00120 stored, the result is 00121. A taken number
    // equal to the highest is passed over too, as it is already in use.
    const int highest = highestStored(tx, prefix);
    if (highest < 0 || taken.mid(1).toInt() > highest)
        return taken;
    if (highest >= 99999)
        throw Refusal("W單號已用完,無法存檔,請調整單號設定");
    const QString number = prefix + QString::number(highest + 1).rightJustified(5, u'0');
    setCounter(tx, seqno.ppseqno, number);
    return number;
}

void total(Saving& saving)
{
    Row& header = saving.document.header;
    const Decimal subtotal = requisitionSubtotal(saving.settings, saving.document.lines);
    const Decimal tax = requisitionTax(saving.settings, subtotal, header[prepo.taxmark], header[prepo.tax]);
    header.set(prepo.amount, subtotal);
    header.set(prepo.tax, tax);
    header.set(prepo.tamount, subtotal + tax);
}

} // namespace

Numbering requisitionNumbers()
{
    Numbering numbering = serialNumbers(series::requisitions);
    numbering.take = takeNumber;
    return numbering;
}

DocumentRules requisitionRules()
{
    return {
        .header = &prepo_v,
        .lines = &poitem_v,
        .numbering = requisitionNumbers(),
        .stamped = {prepo.datadate, prepo.supno, prepo.salcno, prepo.curtype, prepo.exrate},
        .required = {poitem.goodno, poitem.tradeqty},
        .complete = total,
    };
}

Decimal requisitionTax(const Settings& settings, const Decimal& subtotal, const Decimal& taxmark,
                       const Decimal& typed)
{
    const bool isTriplicate = taxmark == Decimal{1};
    // A zero on a triplicate invoice counts as not typed, so a subtotal of 1000 still gets a tax
    // of 50. With any other `taxmark` the typed value stands, even when it is zero.
    if (settings.is(option::typedTax, '1') && !(isTriplicate && typed.isZero()))
        return typed;
    return isTriplicate ? (subtotal * fivePercent).rounded(0) : Decimal{0};
}

Decimal requisitionSubtotal(const Settings& settings, const Rows& lines)
{
    // Rounding comes before adding: with no decimals, two lines of 1 × 0.4 give 0, not 1.
    return lines.sum([&](const Row& line) {
        return (line[poitem.tradeqty] * line[poitem.saleprice]).rounded(settings.amountDecimals());
    });
}

} // namespace tarvo::purchasing
