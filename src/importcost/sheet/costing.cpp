/*
 * Works out what an import shipment's goods cost: it totals the header's charges, gathers the NT$
 * cost, spreads both over the lines and derives a line's duty, total and unit cost. Figures flow
 * one way, from header charges to header totals, then to line shares, line total and unit cost, so
 * a step has to follow those it reads. The results are kept in the sheet passed in; the reader
 * serves lookups. On saving, completeSheet repeats the totals, and the mark that apportion leaves
 * in the sheet's deeds makes it spread the costs again.
 */
#include "importcost/sheet/costing.h"

#include "platform/values/text.h"

namespace tarvo::importcost {
namespace {

using ip::incost;
using ip::incosti;
using st::goods;
using st::inp;
using st::ipitem;

// Decimals of the line figures worked out here; the allocation functions at the end round amounts
// to the settings' decimals instead.
constexpr int places = 4;

/// The name fields in the order of the settings' seventeen slots.
const TextField* const chargeNames[option::chargeCount] = {
    &incost.othname1, &incost.othname2, &incost.othname3, &incost.inname1,  &incost.inname2, &incost.inname3,
    &incost.inname4,  &incost.inname5,  &incost.inname6,  &incost.inname7,  &incost.inname8, &incost.inname9,
    &incost.inname10, &incost.inname11, &incost.inname12, &incost.othname4, &incost.othname5};

// Summed into totpay. The two totals are added together when costs are spread, so a field listed
// in both arrays would count twice.
const NumberField* const paymentCharges[] = {&incost.wkpay, &incost.postage, &incost.othpay1, &incost.othpay2,
                                             &incost.othpay3};

// Summed into totincost; othpay4 and othpay5 belong here, while othpay1 to othpay3 are payments.
const NumberField* const importCharges[] = {&incost.freight, &incost.house,   &incost.import,  &incost.driver,
                                            &incost.make,    &incost.smake,   &incost.stl,     &incost.gspay,
                                            &incost.dppay,   &incost.workpay, &incost.loadpay, &incost.advpay,
                                            &incost.othpay4, &incost.othpay5};

// The array's length is deduced, so a charge added to a list is summed without any other change.
template <std::size_t count>
Decimal sumOf(const Row& sheet, const NumberField* const (&fields)[count])
{
    Decimal total;
    for (const NumberField* field : fields)
        total += sheet[*field];
    return total;
}

/// `dividend` ÷ `divisor` at 4 decimals, or 0 when the divisor is 0.
Decimal share(const Decimal& dividend, const Decimal& divisor)
{
    return divisor.isZero() ? Decimal{} : dividend.dividedBy(divisor, places);
}

// The receiving header's currency and rate beside a line, which has fields of those names too.
FieldOf<QString> headerCurrency()
{
    // The query and the code that reads its rows both take the alias from here, so the two cannot
    // drift apart.
    return inp.curtype.as("inpcurtype");
}

FieldOf<Decimal> headerRate()
{
    return inp.exrate.as("inpexrate");
}

/// The receiving lines of a small bill-of-lading number, in stored order, with their headers'
/// currency and rate; those are missing where the header is.
Rows receivedLines(const Reader& db, const QString& sgateno)
{
    return db.select(Query{ipitem}
                         .where(ipitem.sgateno == sgateno)
                         .lookUp(ipitem.tradeno, inp.tradeno, {headerCurrency(), headerRate()}));
}

Decimal rateOf(const Row& received)
{
    return received[headerRate()];
}

// Used where goods are valued; loadReceiving still stores the header's rate as it is, even when it
// is 0.
Decimal orOne(const Decimal& rate)
{
    return rate.isZero() ? Decimal{1} : rate;
}

/// What a line is apportioned by, per unit received: 1, or its goods' measure or weight.
Decimal perUnit(const Reader& db, int basis, const QString& goodno)
{
    if (basis == 3)
        return db.getname(goodno, goods.goodno, goods.measunit);
    // The larger of the two weights counts, so goods with only one filled in use that one: 0 and
    // 1.2 give 1.2.
    if (basis == 4)
        return std::max(db.getname(goodno, goods.goodno, goods.unitgw),
                        db.getname(goodno, goods.goodno, goods.gw));
    // Bases 1 and 2, and also a blank or unknown basis, count plain units, because unitCostLine
    // calls this without checking the basis.
    return 1;
}

/// The rate of the first receiving line's header, or 1 when there is no line. A rate of 0 counts
/// as 1, as in the loader, so that the goods are not valued at nothing.
Decimal receivingRate(const Reader& db, const QString& sgateno)
{
    const Rows lines = receivedLines(db, sgateno);
    return lines.empty() ? Decimal{1} : orOne(rateOf(lines.front()));
}

/// The NT$ cost and the charges still to share, and the sums that the basis divides by.
struct Costs {
    Decimal ntCost;
    Decimal charges;
};

// Serves bases 1, 3 and 4. The first pass adds up the bases, the second gives each line its part:
// with charges of 100 and bases of 10 and 30, the lines get 25 and 75. If the bases add up to 0,
// the shares are 0.
void byBase(const Reader& db, const Settings& settings, Document& sheet, const Costs& costs,
            const Decimal& rate)
{
    const int basis = sheet[incost.costtype].toInt();
    std::vector<Decimal> bases;
    Decimal allBases;
    for (const Row& line : sheet.lines) {
        bases.push_back(line[incosti.tradeqty] * perUnit(db, basis, line[incosti.goodno]));
        allBases += bases.back();
    }
    // Under this setting a line's goods amount is its own quantity × price × rate, and only the
    // charges are shared by the basis.
    const bool atOwnValue = settings.is(option::ntCostBasis, '1');
    for (std::size_t n = 0; n < bases.size(); ++n) {
        Row& line = sheet.lines[n];
        line.set(incosti.gamount,
                 atOwnValue ? (line[incosti.tradeqty] * line[incosti.saleprice] * rate).rounded(places)
                            : share(bases[n] * costs.ntCost, allBases));
        line.set(incosti.tdispay1, share(bases[n] * costs.charges, allBases));
    }
}

// Serves basis 2. Lines worth 300 and 100 that share charges of 80 get 60 and 20. Unlike byBase,
// it shares the NT$ cost whatever the settings say.
void byValue(Document& sheet, const Costs& costs, const Decimal& rate)
{
    Decimal allValues;
    for (const Row& line : sheet.lines)
        allValues += (line[incosti.tradeqty] * line[incosti.saleprice] * rate).rounded(places);
    for (Row& line : sheet.lines) {
        const Decimal value = line[incosti.tradeqty] * line[incosti.saleprice] * rate;
        line.set(incosti.gamount, share(value * costs.ntCost, allValues));
        line.set(incosti.tdispay1, share(value * costs.charges, allValues));
    }
}

} // namespace

void fillChargeNames(const Settings& settings, Row& sheet)
{
    // Slot n goes to the nth entry of chargeNames, which is not in field number order: slot 15
    // fills othname4, right after inname12 in slot 14.
    const bool isBuiltIn = settings.get2mark(1, 1) == u"0";
    for (int n = 0; n < option::chargeCount; ++n)
        sheet.set(*chargeNames[n],
                  isBuiltIn ? QString(option::builtInChargeNames[n]) : settings.raw(option::chargeName(n)));
}

void totalPayments(Row& sheet)
{
    sheet.set(incost.totpay, sumOf(sheet, paymentCharges));
}

void totalImportCharges(Row& sheet)
{
    sheet.set(incost.totincost, sumOf(sheet, importCharges));
}

// Returns false before touching the sheet when nothing was received. Otherwise it overwrites the
// header's currency, rate and amount and replaces all lines. The amount stays in the foreign
// currency, while a line's gamount is converted: 10 units at 2.5 and a rate of 30 add 25 to the
// amount and give a gamount of 750.
bool loadReceiving(const Reader& db, Document& sheet)
{
    const Rows received = receivedLines(db, sheet[incost.sgateno]);
    if (received.empty())
        return false;

    const Row& first = received.front();
    const Decimal rate = rateOf(first);
    sheet.header.set(incost.curtype, first[headerCurrency()]);
    sheet.header.set(incost.exrate, rate);
    sheet.header.set(incost.amount, received.sum([](const Row& line) {
        return line[ipitem.tradeqty] * line[ipitem.saleprice];
    }));

    sheet.lines.clear();
    for (const Row& from : received) {
        Row& line = sheet.lines.add();
        line.set(incosti.sgateno, from[ipitem.sgateno])
            .set(incosti.goodno, from[ipitem.goodno])
            .set(incosti.tradeqty, from[ipitem.tradeqty])
            .set(incosti.saleprice, from[ipitem.saleprice])
            .set(incosti.gamount,
                 (from[ipitem.tradeqty] * from[ipitem.saleprice] * orOne(rate)).rounded(places));
    }
    return true;
}

// The setting picks the source: 0 takes the payment records, 1 the received lines at their own
// headers' rates, 2 the sheet's amount at its own rate. Any other value leaves the sheet alone, as
// does a blank number under 0 and 1. Sources 1 and 2 overwrite ntcost, while 0 fills only zero
// fields.
void gatherNtCost(const Reader& db, const Settings& settings, Row& sheet)
{
    const QString number = sheet[incost.sgateno];
    const Decimal customsRate = sheet[incost.exrate];

    if (settings.is(option::ntCostBasis, '0')) {
        if (isBlank(number))
            return;
        const auto onNumber = [&](const Table& table, const FieldOf<QString>& sgateno) {
            return db.select(Query{table}.where(sgateno == number));
        };
        Decimal ntCost, handling, postage, other;
        for (const Row& w : onNumber(ip::lcpay, ip::lcpay.sgateno)) {
            handling += w[ip::lcpay.wkpay];
            postage += w[ip::lcpay.postage];
            other += w[ip::lcpay.othpay];
            // The part already paid in wapay is taken as it stands and only the rest is converted:
            // wapay 3000, totalamo 1000, orgwapay 100 and a rate of 30 give 3000 + 900 × 30 =
            // 30000.
            ntCost += w[ip::lcpay.wapay] + (w[ip::lcpay.totalamo] - w[ip::lcpay.orgwapay]) * customsRate;
        }
        for (const Row& w : onNumber(ip::dapay, ip::dapay.sgateno)) {
            handling += w[ip::dapay.wkpay];
            postage += w[ip::dapay.postage];
            ntCost += w[ip::dapay.wapay] + (w[ip::dapay.totalamo] - w[ip::dapay.orgwapay]) * customsRate;
        }
        for (const Row& w : onNumber(ip::dppay, ip::dppay.sgateno)) {
            handling += w[ip::dppay.wkpay];
            postage += w[ip::dppay.postage];
            ntCost += w[ip::dppay.totalamo] * customsRate;
        }
        for (const Row& w : onNumber(ip::ttpay, ip::ttpay.sgateno)) {
            handling += w[ip::ttpay.wkpay];
            ntCost += w[ip::ttpay.totalamo] * customsRate;
        }
        // A figure already on the sheet is kept, so gathering again does not refresh a field that
        // is no longer 0.
        const auto fillIfZero = [&](const NumberField& field, const Decimal& value) {
            if (sheet[field].isZero())
                sheet.set(field, value);
        };
        fillIfZero(incost.ntcost, ntCost);
        fillIfZero(incost.wkpay, handling);
        fillIfZero(incost.postage, postage);
        fillIfZero(incost.othpay1, other);
        // The charges above may just have been filled, so totpay has to be summed again after
        // them.
        totalPayments(sheet);
    } else if (settings.is(option::ntCostBasis, '1')) {
        if (isBlank(number))
            return;
        sheet.set(incost.ntcost, receivedLines(db, number).sum([](const Row& line) {
            return (line[ipitem.tradeqty] * line[ipitem.saleprice] * orOne(rateOf(line))).rounded(places);
        }));
    } else if (settings.is(option::ntCostBasis, '2')) {
        sheet.set(incost.ntcost, (sheet[incost.amount] * orOne(customsRate)).rounded(places));
    }
}

// Every line gets the same rate, the whole NT$ cost as a percentage of the foreign amount: 100 +
// 200 + 3000 over 1000 gives 330. An amount of 0 gives a rate of 0.
void setAllocationRates(Document& sheet)
{
    const Row& h = sheet.header;
    const Decimal rate =
        share((h[incost.totpay] + h[incost.totincost] + h[incost.ntcost]) * 100, h[incost.amount]);
    for (Row& line : sheet.lines) {
        line.set(incosti.chgrate, rate);
        sheet.noteWorkedOut(line, {incosti.chgrate});
    }
}

void apportion(const Reader& db, const Settings& settings, Document& sheet)
{
    const Row& h = sheet.header;
    const int basis = h[incost.costtype].toInt();
    // A blank or non-numeric costtype converts to 0, so it stops here too, with the lines and the
    // deeds unchanged.
    if (basis < 1 || basis > 4)
        return;
    // The two sums stay apart because they go to different cells: the NT$ cost to gamount, the
    // charges to tdispay1.
    const Costs costs{h[incost.ntcost], h[incost.totpay] + h[incost.totincost]};
    const Decimal rate = receivingRate(db, h[incost.sgateno]);
    if (basis == 2)
        byValue(sheet, costs, rate);
    else
        byBase(db, settings, sheet, costs, rate);
    for (Row& line : sheet.lines) {
        // Must follow the split, since the total adds the two new shares to the duty, which is
        // kept as it stands.
        totalLine(db, h, line);
        sheet.noteWorkedOut(line, {incosti.gamount, incosti.tdispay1, incosti.tcost, incosti.unitcost});
    }
    // completeSheet looks for this mark and then apportions again, so that the shares follow the
    // figures being saved.
    sheet.deeds.insert(apportioning);
}

namespace {

/// The line's duty (C) from its dutiable value and duty rate.
Decimal dutyOf(const Row& line)
{
    // The rate acts as a fraction, with no division by 100: a value of 1000 at 0.05 gives a duty
    // of 50.
    return (line[incosti.unitpay2] * line[incosti.grate]).rounded(places);
}

/// The line's total cost from its A, B and C as they stand.
Decimal totalOf(const Row& line)
{
    return (line[incosti.tdispay2] + line[incosti.tdispay1] + line[incosti.gamount]).rounded(places);
}

} // namespace

// The widest of three nested steps: this one renews duty, total and unit cost, totalLine keeps the
// duty, and unitCostLine keeps the total as well.
void costLine(const Reader& db, const Row& sheet, Row& line)
{
    line.set(incosti.tdispay2, dutyOf(line));
    totalLine(db, sheet, line);
}

void totalLine(const Reader& db, const Row& sheet, Row& line)
{
    line.set(incosti.tcost, totalOf(line));
    unitCostLine(db, sheet, line);
}

void unitCostLine(const Reader& db, const Row& sheet, Row& line)
{
    const int basis = sheet[incost.costtype].toInt();
    // The divisor follows the basis, so under 3 or 4 this is a cost per measure or weight: a total
    // of 1200 for 10 units of measure 3 gives 40. A zero quantity or measure gives 0.
    line.set(incosti.unitcost,
             share(line[incosti.tcost], line[incosti.tradeqty] * perUnit(db, basis, line[incosti.goodno])));
}

void unitCosts(const Reader& db, Document& sheet)
{
    for (Row& line : sheet.lines)
        unitCostLine(db, sheet.header, line);
}

namespace {

/// The duty (C) and the total of every line whose parts moved against the stored version, but
/// for a cell that the user changed to what its rule does not give from his own figures: that he
/// typed. A line that the user added or that he never saw is as he or the other left it.
void workOutMovedLines(Saving& saving)
{
    const auto differs = [](const Row& a, const Row& b, std::initializer_list<Field> fields) {
        return std::ranges::any_of(fields,
                                   [&](const Field& field) { return a.value(field) != b.value(field); });
    };
    for (Row& line : saving.document.lines) {
        const Row* stored = saving.stored->lines.find(line.id());
        const Row* mine = saving.input->lines.find(line.id());
        const Row* opened = saving.opened->lines.find(line.id());
        if (!stored || !mine || !opened)
            continue;

        // Both tests are needed. If his own figures give 50, a cell he changed to 60 was typed and
        // stays, one changed to 50 is worked out anew, and one he left alone never counts as
        // typed.
        const auto typed = [&](const NumberField& cell, const Decimal& workedOut) {
            return (*mine)[cell] != (*opened)[cell] && (*mine)[cell] != workedOut;
        };
        // Quantity and goods are in neither formula, yet a change to either alone also has the
        // duty and total worked out again.
        const bool partsMoved = differs(line, *stored,
                                        {incosti.gamount, incosti.tdispay1, incosti.unitpay2, incosti.grate,
                                         incosti.tradeqty, incosti.goodno});
        if (partsMoved && !typed(incosti.tdispay2, dutyOf(*mine)))
            line.set(incosti.tdispay2, dutyOf(line));
        // A duty that differs from the stored one still moves the total, even when no other part
        // changed.
        if (!partsMoved && line[incosti.tdispay2] == (*stored)[incosti.tdispay2])
            continue;
        if (!typed(incosti.tcost, totalOf(*mine)))
            line.set(incosti.tcost, totalOf(line));
    }
}

} // namespace

// The order matters: apportion reads both header totals and adds up the duty that
// workOutMovedLines may have renewed. Unit costs come last because they divide the final line
// totals. A sheet with no stored version skips the comparison.
void completeSheet(Saving& saving)
{
    Document& sheet = saving.document;
    totalPayments(sheet.header);
    totalImportCharges(sheet.header);
    if (saving.stored)
        workOutMovedLines(saving);
    if (sheet.deeds.contains(apportioning))
        apportion(saving.tx, saving.settings, sheet);
    unitCosts(saving.tx, sheet);
}

// Fills the rate from the goods only while it is 0, so a rate already entered survives, but an
// entered 0 counts as not set.
void proposeDutyRate(const Reader& db, Row& line)
{
    if (line[incosti.grate].isZero())
        line.set(incosti.grate, db.getname(line[incosti.goodno], goods.goodno, goods.grate).percent());
}

// Needs the line's grate first, as a rate of 0 proposes 0. The price's share of all costs is
// multiplied by the rate: costs of 33000, a price of 2, a rate of 0.05 and an amount of 1000 give
// 3.3.
void proposeDutyPerUnit(const Row& sheet, Row& line)
{
    if (!line[incosti.unitgate].isZero())
        return;
    const Decimal costs = sheet[incost.ntcost] + sheet[incost.totpay] + sheet[incost.totincost];
    line.set(incosti.unitgate,
             share(costs * line[incosti.saleprice] * line[incosti.grate], sheet[incost.amount]));
}

// The values are passed by position, so their order has to match the type's members. Amounts are
// rounded to the settings' decimals, the line's rate to 4.
AllocationRequest AllocationRequest::of(const Settings& settings, const Row& sheet, const Row& line,
                                        bool mayChange)
{
    const int d = settings.amountDecimals();
    return {sheet[incost.totpay].rounded(d),
            sheet[incost.ntcost].rounded(d),
            sheet[incost.totincost].rounded(d),
            line[incosti.chgrate].rounded(places),
            mayChange,
            sheet[incost.amount].rounded(d)};
}

// A percentage, like the chgrate of setAllocationRates, and 0 when the foreign total is 0.
Decimal AllocationRequest::shipmentRate() const
{
    return share(costs() * 100, foreignTotal);
}

// Turns the percentage back into an amount: costs of 3300 at a rate of 25 give 825.
Decimal allocated(const Settings& settings, const Decimal& costs, const Decimal& rate)
{
    return (costs * rate).dividedBy(100, settings.amountDecimals());
}

// The amount is stored twice: tdispay1 takes it rounded to the price decimals and enters the
// line's total, unitpay keeps it as chosen. The total is worked out last because it reads
// tdispay1.
void allocate(const Reader& db, const Settings& settings, const Row& sheet, Row& line,
              const Allocation& chosen)
{
    line.set(incosti.tdispay1, chosen.amount.rounded(settings.priceDecimals()));
    line.set(incosti.unitpay, chosen.amount);
    line.set(incosti.chgrate, chosen.rate);
    totalLine(db, sheet, line);
}

} // namespace tarvo::importcost
