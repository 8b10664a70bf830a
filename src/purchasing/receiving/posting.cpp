#include "purchasing/receiving/posting.h"

#include "purchasing/order/received.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

const Decimal fivePercent = Decimal::parse(u"0.05").value();

/// The period series of the receiving's date; an empty date counts as `today`.
std::optional<PeriodSeries> periodOf(const Settings& settings, const Row& header, Date today)
{
    const Date day = header[inp.tradedate];
    return PeriodSeries::ofReceiving(settings, day.isEmpty() ? today : day);
}

/// Works out the figures of the header from its lines. A new receiving is stored zero-rated.
/// The tax is stored whole, while the total takes it with its decimals.
void total(Saving& saving, const TaxBox& taxBox)
{
    Row& header = saving.document.header;
    const Settings& settings = saving.settings;
    const Decimal subtotal = roundedSubtotal(settings, saving.document.lines);
    header.set(inp.amount, subtotal);
    if (!saving.opened) {
        header.set(inp.taxmark, 3);
        header.set(inp.tax, 0);
        header.set(inp.tamount, subtotal);
        return;
    }
    // A typed tax counts where the user changed the box; otherwise the total keeps the tax that
    // it holds now, which another workstation may have changed meanwhile.
    const std::optional<Decimal> box = taxBox ? std::optional(taxBox()) : std::nullopt;
    const bool isTyped = settings.is(option::typedTax, '1');
    const bool isBoxChanged = box && *box != heldTax(settings, saving.opened->header);
    const Decimal tax = isTyped && !isBoxChanged
                            ? heldTax(settings, saving.stored->header)
                            : taxFor(settings, subtotal, header[inp.taxmark], box.value_or(Decimal{0}));
    header.set(inp.tax, tax);
    header.set(inp.tamount, subtotal + tax);
}

} // namespace

bool numbersByDate(const Settings& settings)
{
    return settings.is(option::receivingNumbering, '2') || settings.is(option::receivingNumbering, '3');
}

Numbering receivingNumbers()
{
    const Numbering serial = serialNumbers(series::receivings);
    return {
        // As with orders, any other mode leaves the number to be typed.
        .isAutomatic =
            [serial](const Settings& settings) {
                return serial.isAutomatic(settings) || numbersByDate(settings);
            },
        .preview =
            [serial](Database& db, const Settings& settings, const Row& header) {
                // A new receiving shows its date at once; until then the day of the machine serves.
                const auto period = periodOf(settings, header, Date{QDate::currentDate()});
                return period ? previewInPeriod(db, *period) : serial.preview(db, settings, header);
            },
        .take = {},
        .takeOn =
            [serial](Transaction& tx, const Settings& settings, const Row& header, Date today) {
                const auto period = periodOf(settings, header, today);
                return period ? getbotn(tx, *period) : serial.take(tx, settings, header);
            },
    };
}

DocumentRules receivingRules(TaxBox taxBox)
{
    return {
        .header = &inp_v,
        .lines = &ipitem_v,
        .numbering = receivingNumbers(),
        .acceptsBlankKey = true,
        .closing = ClosingRule{inp.tradedate},
        .sourceTag = inp.dts,
        .stamped = {inp.tradedate, inp.supno, inp.sgateno},
        .required = {ipitem.goodno, ipitem.tradeqty},
        .complete = [taxBox](Saving& saving) { total(saving, taxBox); },
        .post = postReceiving,
    };
}

void postReceiving(Transaction& tx, const Document& receiving, int sign)
{
    const Date day = receiving[inp.tradedate];
    const QString warehouse = receiving[inp.stno];
    for (const Row& line : receiving.lines) {
        const QString goodno = line[ipitem.goodno];
        const Decimal quantity = sign < 0 ? -line[ipitem.tradeqty] : line[ipitem.tradeqty];
        tx.add(goods.quantity, quantity, goods.goodno == goodno);
        if (sign > 0)
            tx.setAll(goods.lastin, day, goods.goodno == goodno && goods.lastin < day);
        addReceived(tx, {line[ipitem.pono], goodno, line[ipitem.shipdate]}, quantity);
        if (!tx.add(dgoods.quantity, quantity, dgoods.stno == warehouse && dgoods.goodno == goodno) &&
            sign > 0)
            tx.insert(Row{dgoods}
                          .set(dgoods.stno, warehouse)
                          .set(dgoods.goodno, goodno)
                          .set(dgoods.quantity, quantity));
    }
}

Decimal taxFor(const Settings& settings, const Decimal& subtotal, const Decimal& taxmark,
               const Decimal& typed)
{
    const bool isTriplicate = taxmark == Decimal{1};
    if (settings.is(option::typedTax, '1') && !(isTriplicate && typed.isZero()))
        return typed;
    return isTriplicate ? (subtotal * fivePercent).rounded(settings.amountDecimals()) : Decimal{0};
}

Decimal heldTax(const Settings& settings, const Row& header)
{
    return (header[inp.tamount] - header[inp.amount]).rounded(settings.amountDecimals());
}

Decimal taxAtRate(const Settings& settings, const Decimal& subtotal, const Decimal& rate)
{
    return (rate * subtotal).dividedBy(100, settings.amountDecimals());
}

Decimal roundedSubtotal(const Settings& settings, const Rows& lines)
{
    const int decimals = settings.amountDecimals();
    return lines.sum(
        [&](const Row& line) { return (line[ipitem.tradeqty] * line[ipitem.saleprice]).rounded(decimals); });
}

} // namespace tarvo::purchasing
