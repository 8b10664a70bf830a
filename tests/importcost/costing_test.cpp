/*
 * Checks how the import cost sheet shares an NT$ cost and charges over its lines, how it gathers
 * those costs, and what is stored when several workstations save one sheet. Most tests build a
 * sheet in memory on the fixture's goods and receivings, call the costing functions and read the
 * figures back from the header and lines. The later ones express a workstation's work as a Deed, a
 * function run on its own copy of a sheet, and save the copies one after the other. Shares have to
 * be worked out before a line's cost is totalled, since the cost adds them up.
 */
#include "importcost/sheet/costing.h"
#include "importcost/sheet/incost.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace importcost;
using ip::incost;
using ip::incosti;

/// Two goods received at 30.5 under SG, and a third with no master row.
struct Costing : testing::Test, Installation {
    // Tests start from a header with an NT$ cost of 2,000 and charges of 170 + 300 = 470. In A's
    // master row gw exceeds unitgw and in B's it is the other way round, so sharing by weight
    // shows which of the two counts.
    Costing()
    {
        store(Row{st::goods}
                  .set(st::goods.goodno, "A")
                  .set(st::goods.measunit, 0.5_dec)
                  .set(st::goods.unitgw, 2.5_dec)
                  .set(st::goods.gw, 3)
                  .set(st::goods.grate, 5));
        store(Row{st::goods}
                  .set(st::goods.goodno, "B")
                  .set(st::goods.measunit, 0.25_dec)
                  .set(st::goods.unitgw, 1)
                  .set(st::goods.gw, 0.5_dec));
        store(Row{st::inp}
                  .set(st::inp.tradeno, "R1")
                  .set(st::inp.curtype, "USD")
                  .set(st::inp.exrate, 30.5_dec));
        receive("R1", "SG", "A", 10, 2.5_dec);
        receive("R1", "SG", "B", 30, 1.5_dec);
        sheet.header.set(incost.sgateno, "SG")
            .set(incost.ntcost, 2000)
            .set(incost.totpay, 170)
            .set(incost.totincost, 300);
    }

    // Stores the item row alone and asks for no inp row of that tradeno, so a test can receive
    // goods under a document that does not exist.
    void receive(const char* tradeno, const char* sgateno, const char* goodno, const Decimal& qty,
                 const Decimal& price)
    {
        store(Row{st::ipitem}
                  .set(st::ipitem.tradeno, tradeno)
                  .set(st::ipitem.sgateno, sgateno)
                  .set(st::ipitem.goodno, goodno)
                  .set(st::ipitem.tradeqty, qty)
                  .set(st::ipitem.saleprice, price));
    }

    // Gives back the new line itself, so that a test can read what the costing functions write
    // into it later.
    Row& line(const char* goodno, const Decimal& qty, const Decimal& price)
    {
        return sheet.lines.add()
            .set(incosti.goodno, goodno)
            .set(incosti.tradeqty, qty)
            .set(incosti.saleprice, price);
    }

    /// A and B of each line after "計算".
    std::vector<std::pair<Decimal, Decimal>> apportioned(int basis)
    {
        // The basis and the shares stay in the sheet after the call, so calls in one test build on
        // each other.
        sheet.header.set(incost.costtype, basis);
        apportion(ws.db(), ws.settings(), sheet);
        std::vector<std::pair<Decimal, Decimal>> shares;
        for (const Row& each : sheet.lines)
            shares.emplace_back(each[incosti.gamount], each[incosti.tdispay1]);
        return shares;
    }

    Document sheet{Row{incost}, Rows{incosti}};
};

using Shares = std::vector<std::pair<Decimal, Decimal>>;

TEST_F(Costing, EachBasisSharesTheNtCostAndTheChargesByItsOwnMeasure)
{
    line("A", 10, 2.5_dec);
    line("B", 30, 1.5_dec);
    // NT$ cost 2,000 and charges 170 + 300, over quantities 10 and 30, values 762.5 and 1,372.5
    // at the first receiving's 30.5, measures 5 and 7.5, and weights 30 and 30.
    EXPECT_EQ(apportioned(1), (Shares{{500, 117.5_dec}, {1500, 352.5_dec}}));
    // A gets 2,000 × 762.5 ÷ 2,135 = 714.2857, rounded to four decimals. Both lines use the same
    // rate, so the ratio is 25 to 45 whatever that rate is.
    EXPECT_EQ(apportioned(2), (Shares{{714.2857_dec, 167.8571_dec}, {1285.7143_dec, 302.1429_dec}}));
    EXPECT_EQ(apportioned(3), (Shares{{800, 188}, {1200, 282}}));
    // The weight basis takes the greater of gw and unitgw: 10 × 3 for A and 30 × 1 for B, hence
    // equal halves.
    EXPECT_EQ(apportioned(4), (Shares{{1000, 235}, {1000, 235}}));

    // Basis 5 works no shares out. The first line keeps the 7 and 8 set here, the second the 1,000
    // and 235 that the weight basis left there, so the order of these calls matters.
    sheet.lines[0].set(incosti.gamount, 7).set(incosti.tdispay1, 8);
    EXPECT_EQ(apportioned(5), (Shares{{7, 8}, {1000, 235}})) << "typed by hand";

    set(option::ntCostBasis, "1");
    // With this option a line's cost is its own value, 10 × 2.5 × 30.5 = 762.5 for A, and no share
    // of the header's 2,000. The charges still follow the chosen basis: 117.5 by quantity, 188 by
    // measure.
    EXPECT_EQ(apportioned(1), (Shares{{762.5_dec, 117.5_dec}, {1372.5_dec, 352.5_dec}}))
        << "at its own value";
    EXPECT_EQ(apportioned(3), (Shares{{762.5_dec, 188}, {1372.5_dec, 282}}));
}

TEST_F(Costing, HalvesRoundAwayFromZeroAndNothingDividesByZero)
{
    // One and three quarters of 0.0002 are 0.00005 and 0.00015, which round to 0.0001 and 0.0002.
    // Each share is rounded on its own, so together they can exceed the cost: 0.0003 against
    // 0.0002 here.
    sheet.header.set(incost.sgateno, "NONE")
        .set(incost.ntcost, 0.0002_dec)
        .set(incost.totpay, 0)
        .set(incost.totincost, 0);
    line("A", 1, 1);
    line("B", 3, 1);
    EXPECT_EQ(apportioned(1), (Shares{{0.0001_dec, 0}, {0.0002_dec, 0}}));

    // With all quantities at 0 the sums to divide by are 0 for quantity and measure alike. The
    // shares and the unit costs must then come out as 0.
    line("C", 0, 0);
    sheet.lines[0].set(incosti.tradeqty, 0);
    sheet.lines[1].set(incosti.tradeqty, 0);
    EXPECT_EQ(apportioned(1), (Shares{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(apportioned(3), (Shares{{0, 0}, {0, 0}, {0, 0}})) << "goods without a master row measure 0";
    for (const Row& each : sheet.lines)
        EXPECT_EQ(each[incosti.unitcost], 0);
}

TEST_F(Costing, FirstReceivingAtRateZeroCountsAsOne)
{
    store(Row{st::inp}.set(st::inp.tradeno, "R0").set(st::inp.exrate, 0));
    receive("R0", "Z", "A", 10, 2.5_dec);
    // The header moves to Z so that R0 is its first receiving; under SG the rate would still come
    // from R1. B was not received under Z at all: quantities and prices come from the sheet's
    // lines, and the receiving gives only the rate.
    sheet.header.set(incost.sgateno, "Z");
    line("A", 10, 2.5_dec);
    line("B", 30, 0.5_dec);
    // Values 25 and 15 of 40 at rate 1, not 0 and 0.
    EXPECT_EQ(apportioned(2), (Shares{{1250, 293.75_dec}, {750, 176.25_dec}}));
    set(option::ntCostBasis, "1");
    // At rate 1 A's own value is 10 × 2.5 = 25, while the 470 of charges are split 10 to 30 by
    // quantity.
    EXPECT_EQ(apportioned(1), (Shares{{25, 117.5_dec}, {15, 352.5_dec}}));
}

TEST_F(Costing, LineCostIsDutyPlusSharesOverItsBasis)
{
    Row& a = line("A", 10, 2.5_dec);
    apportioned(3);
    // The only line takes all of 2,000 and 470.
    EXPECT_EQ(a[incosti.tcost], 2470) << "worked out again by 計算";
    EXPECT_EQ(a[incosti.unitcost], 494) << "per measure of 5";

    // The goods row holds the duty rate in per cent, 5, and the line holds it as a fraction, 0.05.
    // The duty below is therefore 1,000.5 × 0.05 = 50.025.
    proposeDutyRate(ws.db(), a);
    EXPECT_EQ(a[incosti.grate], 0.05_dec);
    a.set(incosti.unitpay2, 1000.5_dec);
    // Works out the duty, then the total of 2,000 + 470 + 50.025 = 2,520.025, then the unit cost
    // of 2,520.025 ÷ 5 = 504.005. The shares are only added up and stay as apportion left them.
    costLine(ws.db(), sheet.header, a);
    EXPECT_EQ(a[incosti.tdispay2], 50.025_dec);
    EXPECT_EQ(a[incosti.tcost], 2520.025_dec);
    EXPECT_EQ(a[incosti.unitcost], 504.005_dec);

    sheet.header.set(incost.costtype, 4);
    // Divides by the basis that the header names now, without sharing anew. Only the divisor
    // changes, from a measure of 10 × 0.5 to a weight of 10 × 3.
    totalLine(ws.db(), sheet.header, a);
    EXPECT_EQ(a[incosti.unitcost], 84.0008_dec) << "2,520.025 over 30 of weight";
}

TEST_F(Costing, LoaderTakesTheLinesAtTheFirstReceivingsRate)
{
    // A second document under the same sgateno, in another currency and at another rate. Its line
    // must still come out at R1's 30.5 and not at 32, and the foreign total adds both documents:
    // 25 + 45 + 0.333.
    store(Row{st::inp}.set(st::inp.tradeno, "R2").set(st::inp.curtype, "JPY").set(st::inp.exrate, 32));
    receive("R2", "SG", "A", 1, 0.333_dec);
    // Loading replaces the lines: OLD has to go, which leaves the three received ones.
    sheet.lines.add().set(incosti.goodno, "OLD");
    ASSERT_TRUE(loadReceiving(ws.db(), sheet));
    EXPECT_EQ(sheet[incost.curtype], "USD");
    EXPECT_EQ(sheet[incost.exrate], 30.5_dec);
    EXPECT_EQ(sheet[incost.amount], 70.333_dec);
    ASSERT_EQ(sheet.lines.count(), 3);
    EXPECT_EQ(sheet.lines[0][incosti.gamount], 762.5_dec);
    EXPECT_EQ(sheet.lines[2][incosti.gamount], 10.1565_dec) << "0.333 at 30.5, rounded from 10.15650";

    // When nothing was received under the number, the loader returns false and keeps the lines
    // that were there.
    sheet.header.set(incost.sgateno, "NONE");
    EXPECT_FALSE(loadReceiving(ws.db(), sheet));
    EXPECT_EQ(sheet.lines.count(), 3);
}

TEST_F(Costing, NtCostByWriteOffsFillsOnlyWhatIsZero)
{
    // For lcpay and dapay the cost is wapay as it stands plus the excess of totalamo over orgwapay
    // at the header's rate: 1,000 + (70 − 30) × 31.5 = 2,260, and 300 + (10 − 10) × 31.5 = 300.
    // For dppay and ttpay the whole totalamo goes at that rate: (2 + 1) × 31.5 = 94.5.
    store(Row{ip::lcpay}
              .set(ip::lcpay.billno, "W1")
              .set(ip::lcpay.sgateno, "SG")
              .set(ip::lcpay.wkpay, 100)
              .set(ip::lcpay.postage, 50)
              .set(ip::lcpay.othpay, 20)
              .set(ip::lcpay.wapay, 1000)
              .set(ip::lcpay.orgwapay, 30)
              .set(ip::lcpay.totalamo, 70));
    store(Row{ip::dapay}
              .set(ip::dapay.billno, "A1")
              .set(ip::dapay.sgateno, "SG")
              .set(ip::dapay.wkpay, 1)
              .set(ip::dapay.postage, 2)
              .set(ip::dapay.wapay, 300)
              .set(ip::dapay.orgwapay, 10)
              .set(ip::dapay.totalamo, 10));
    store(Row{ip::dppay}
              .set(ip::dppay.billno, "D1")
              .set(ip::dppay.sgateno, "SG")
              .set(ip::dppay.wkpay, 3)
              .set(ip::dppay.postage, 4)
              .set(ip::dppay.totalamo, 2));
    store(Row{ip::ttpay}
              .set(ip::ttpay.billno, "T1")
              .set(ip::ttpay.sgateno, "SG")
              .set(ip::ttpay.wkpay, 5)
              .set(ip::ttpay.totalamo, 1));
    // T2 has no sgateno. It must stay out of SG's sums, and also out of a sheet with a blank
    // number, which could otherwise match it and pick up the 999.
    store(Row{ip::ttpay}.set(ip::ttpay.billno, "T2").set(ip::ttpay.wkpay, 999).set(ip::ttpay.totalamo, 999));

    Row& h = sheet.header;
    // ntcost has to be cleared first, because the fixture's 2,000 would count as filled. The typed
    // othpay2 is kept and enters the total, which is summed after the filling: 109 + 56 + 20 + 7 =
    // 192.
    h.set(incost.exrate, 31.5_dec).set(incost.ntcost, 0).set(incost.totpay, 0).set(incost.othpay2, 7);
    gatherNtCost(ws.db(), ws.settings(), h);
    // 1,000 + 40 at 31.5, 300 + 0, 2 and 1 at 31.5.
    EXPECT_EQ(h[incost.ntcost], 2654.5_dec);
    EXPECT_EQ(h[incost.wkpay], 109);
    EXPECT_EQ(h[incost.postage], 56);
    EXPECT_EQ(h[incost.othpay1], 20);
    EXPECT_EQ(h[incost.totpay], 192);

    // Fields are judged one by one: the typed wkpay stays while the emptied postage is gathered
    // again. The rate of 0 would show in ntcost if that were worked out anew.
    h.set(incost.wkpay, 1).set(incost.postage, 0).set(incost.exrate, 0);
    gatherNtCost(ws.db(), ws.settings(), h);
    EXPECT_EQ(h[incost.ntcost], 2654.5_dec) << "filled already";
    EXPECT_EQ(h[incost.wkpay], 1) << "typed";
    EXPECT_EQ(h[incost.postage], 56);

    h.set(incost.sgateno, "").set(incost.ntcost, 0);
    gatherNtCost(ws.db(), ws.settings(), h);
    EXPECT_EQ(h[incost.ntcost], 0) << "a blank number gathers nothing";
}

TEST_F(Costing, NtCostByTheDocumentsRatesOrTheCustomsRate)
{
    // Two ways to have no usable rate: R0's is 0, and MISSING has no inp row to take one from.
    // Both count as 1.
    store(Row{st::inp}.set(st::inp.tradeno, "R0").set(st::inp.exrate, 0));
    receive("R0", "SG", "B", 0.5_dec, 0.0001_dec);
    receive("MISSING", "SG", "B", 2, 1);
    set(option::ntCostBasis, "1");
    Row& h = sheet.header;
    // The fixture's ntcost of 2,000 is not cleared before this call: unlike gathering by
    // write-offs, this basis replaces a figure that is already there.
    gatherNtCost(ws.db(), ws.settings(), h);
    // 762.5 + 1,372.5 at 30.5, then 0.00005 at 1 rounded on its own, and 2 at 1.
    EXPECT_EQ(h[incost.ntcost], 2137.0001_dec);

    set(option::ntCostBasis, "2");
    // This basis multiplies the header's own foreign total by the header's own rate, 1,000 × 31.5.
    // It needs no sgateno, as the blank one below shows, and a rate of 0 counts as 1 again.
    h.set(incost.amount, 1000).set(incost.exrate, 31.5_dec);
    gatherNtCost(ws.db(), ws.settings(), h);
    EXPECT_EQ(h[incost.ntcost], 31500);
    h.set(incost.exrate, 0).set(incost.sgateno, "");
    gatherNtCost(ws.db(), ws.settings(), h);
    EXPECT_EQ(h[incost.ntcost], 1000);

    set(option::ntCostBasis, "9");
    // An option value with no basis behind it leaves ntcost as it stands.
    h.set(incost.ntcost, 5);
    gatherNtCost(ws.db(), ws.settings(), h);
    EXPECT_EQ(h[incost.ntcost], 5);
}

TEST_F(Costing, AllocationRatesAndTheDialogsFigures)
{
    Row& a = line("A", 10, 2.5_dec);
    Row& h = sheet.header;
    // The rate is the sum of all costs over the foreign total, in per cent: (1,200 + 3,800 +
    // 95,000) ÷ 31,250 × 100 = 320.
    h.set(incost.totpay, 1200)
        .set(incost.totincost, 3800)
        .set(incost.ntcost, 95000)
        .set(incost.amount, 31250);
    setAllocationRates(sheet);
    EXPECT_EQ(a[incosti.chgrate], 320);

    const auto request = AllocationRequest::of(ws.settings(), h, a, true);
    EXPECT_EQ(request.costs(), 100000);
    EXPECT_EQ(request.shipmentRate(), 320);
    // The rate is read as a percentage of the costs: 100,000 × 12.5 ÷ 100 = 12,500.
    EXPECT_EQ(allocated(ws.settings(), request.costs(), 12.5_dec), 12500);

    set(option::priceDecimals, "0");
    // The amount handed in is taken as it is, although 12.5 per cent would be 12,500. unitpay
    // keeps it in full; only tdispay1 is rounded to the option's decimals, none here.
    allocate(ws.db(), ws.settings(), h, a, {12345.67_dec, 12.5_dec});
    EXPECT_EQ(a[incosti.tdispay1], 12346);
    EXPECT_EQ(a[incosti.unitpay], 12345.67_dec);
    EXPECT_EQ(a[incosti.chgrate], 12.5_dec);

    // The foreign total is the divisor of the rate. At 0 the result is 0, and the 12.5 set before
    // is overwritten rather than kept.
    h.set(incost.amount, 0);
    setAllocationRates(sheet);
    EXPECT_EQ(a[incosti.chgrate], 0);
    proposeDutyPerUnit(h, a);
    EXPECT_EQ(a[incosti.unitgate], 0);
}

/// One workstation's work on a sheet that it opened, as the screen does it, before its save.
using Deed = std::function<void(const Reader&, const Settings&, Document&)>;

// Finds the first line with that goods number, or null. The deeds dereference the result at once,
// so they may name only goods that their own sheet still holds.
Row* lineOf(Document& sheet, const char* goodno)
{
    for (Row& each : sheet.lines)
        if (each[incosti.goodno] == goodno)
            return &each;
    return nullptr;
}

// Both totals are worked out again, so one deed serves a payment such as wkpay and an import
// charge such as freight. The field is captured by reference and must outlive the deed, as the
// members of incost do.
Deed charge(const NumberField& field, int value)
{
    return [&field, value](const Reader&, const Settings&, Document& sheet) {
        sheet.header.set(field, value);
        totalPayments(sheet.header);
        totalImportCharges(sheet.header);
    };
}

// Changes the basis alone; the shares follow once apportion runs, as it does at the end of
// computed.
Deed basis(int costtype)
{
    return [costtype](const Reader&, const Settings&, Document& sheet) {
        sheet.header.set(incost.costtype, costtype);
    };
}

// The new line has no shares or costs yet. They come from a later apportioning, at this
// workstation or at another.
Deed appended(const char* goodno, int quantity)
{
    return [goodno, quantity](const Reader&, const Settings&, Document& sheet) {
        sheet.lines.add().set(incosti.goodno, goodno).set(incosti.tradeqty, quantity);
    };
}

/// Leaving the cell with that value.
Deed typedShare(const char* goodno, int share)
{
    return [goodno, share](const Reader& db, const Settings&, Document& sheet) {
        Row& line = *lineOf(sheet, goodno);
        line.set(incosti.tdispay1, share);
        totalLine(db, sheet.header, line);
    };
}

// Works out the unit cost for the new quantity and leaves the line's shares alone: 1,000 + 150
// over 20 instead of 10 gives 57.5.
Deed quantityOf(const char* goodno, int quantity)
{
    return [goodno, quantity](const Reader& db, const Settings&, Document& sheet) {
        Row& line = *lineOf(sheet, goodno);
        line.set(incosti.tradeqty, quantity);
        unitCostLine(db, sheet.header, line);
    };
}

Deed remark(const char* text)
{
    return [text](const Reader&, const Settings&, Document& sheet) { sheet.header.set(incost.remark, text); };
}

Deed removed(const char* goodno)
{
    return [goodno](const Reader&, const Settings&, Document& sheet) {
        std::erase_if(sheet.lines, [&](const Row& line) { return line[incosti.goodno] == goodno; });
    };
}

/// 外幣總額 typed and left, which sets every line's allocation rate.
Deed foreignTotal(int amount)
{
    return [amount](const Reader&, const Settings&, Document& sheet) {
        sheet.header.set(incost.amount, amount);
        setAllocationRates(sheet);
    };
}

/// "計算" after the deeds before it.
Deed computed(std::vector<Deed> before = {})
{
    // The list is captured by copy, since the deed runs after the argument is gone. Its deeds go
    // first, so that apportion sees their charges, basis and lines.
    return [before](const Reader& db, const Settings& settings, Document& sheet) {
        for (const Deed& deed : before)
            deed(db, settings, sheet);
        apportion(db, settings, sheet);
    };
}

// The stored figures of one line, compared in one go: a is gamount and b is tdispay1. With the
// stream operator a failed comparison prints them in readable form.
struct LineCost {
    QString goodno;
    Decimal a, b, tcost, unitcost;
    friend bool operator==(const LineCost&, const LineCost&) = default;
    friend std::ostream& operator<<(std::ostream& out, const LineCost& l)
    {
        return out << qPrintable(QString("%1: A %2, B %3, tcost %4, unitcost %5")
                                     .arg(l.goodno, l.a.toString(), l.b.toString(), l.tcost.toString(),
                                          l.unitcost.toString()));
    }
};

TEST_F(Costing, SavesAtThreeWorkstationsWorkTheFiguresOutFromTheMergedSheet)
{
    store(Row{st::goods}.set(st::goods.goodno, "C").set(st::goods.measunit, 0.125_dec));
    struct Case {
        const char* name;
        Deed deeds[3]; ///< Of the workstations that opened the sheet together, saving in this order.
        // Whether the stored shares must add up to the stored costs. Without 計算 they need not: in
        // the fourth case the freight is 300, yet the shares stay at 50 and 0.
        bool isApportioned;
        std::vector<LineCost> lines;
        std::vector<std::pair<const char*, int>> opened = {{"A", 10}, {"B", 30}}; ///< Goods and quantities.
        Decimal ntCost = 4000;
        int freight = 0;
        std::optional<Decimal> rate = {}; ///< Every stored line's `chgrate`.
    };
    // By default NT$ cost 4,000 over 10 of A and 30 of B by quantity; no charges yet.
    const Case cases[] = {
        {"two charges: freight 300 and a fee 100, each workstation pressing 計算",
         {computed({charge(incost.freight, 300)}), computed({charge(incost.wkpay, 100)}), remark("看過")},
         true,
         {{"A", 1000, 100, 1100, 110}, {"B", 3000, 300, 3300, 110}}},
        {"a change of basis, to measures 5, 7.5 and 2.5, after the other appended a line",
         {computed({appended("C", 20)}), computed({basis(3)}), remark("看過")},
         true,
         {{"A", 1333.3333_dec, 0, 1333.3333_dec, 266.6667_dec},
          {"B", 2000, 0, 2000, 266.6667_dec},
          {"C", 666.6667_dec, 0, 666.6667_dec, 266.6667_dec}}},
        {"計算 over a line that another appended, with a freight of 400 that a third saved",
         {computed({charge(incost.freight, 400)}), appended("C", 20), computed()},
         true,
         {{"A", 666.6667_dec, 66.6667_dec, 733.3334_dec, 73.3333_dec},
          {"B", 2000, 200, 2200, 73.3333_dec},
          {"C", 1333.3333_dec, 133.3333_dec, 1466.6666_dec, 73.3333_dec}}},
        {"without 計算 the shares stay as typed, whatever the charges",
         {typedShare("A", 50), charge(incost.freight, 300), remark("看過")},
         false,
         {{"A", 1000, 50, 1050, 105}, {"B", 3000, 0, 3000, 100}}},
        {"a quantity changed at one workstation and a share at another; a quantity of 0",
         {quantityOf("A", 20), typedShare("A", 150), quantityOf("B", 0)},
         false,
         {{"A", 1000, 150, 1150, 57.5_dec}, {"B", 3000, 0, 3000, 0}}},
        {"計算 with freight 600 → 900 beside a line that another removed",
         {removed("B"), computed({charge(incost.freight, 900)}), remark("看過")},
         true,
         {{"A", 1500, 225, 1725, 172.5_dec}, {"C", 4500, 675, 5175, 172.5_dec}},
         {{"A", 10}, {"B", 20}, {"C", 30}},
         6000,
         600},
        {"外幣總額 typed beside a line that another removed: (600 + 6,000) ÷ 1,000 in per cent",
         {removed("B"), foreignTotal(1000), remark("看過")},
         false,
         {{"A", 1000, 100, 1100, 110}, {"C", 3000, 300, 3300, 110}},
         {{"A", 10}, {"B", 20}, {"C", 30}},
         6000,
         600,
         660},
    };
    const DocumentRules rules = importCostScreen().rules;
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document sheet = rules.blank();
        // Each case takes a number of its own, as all of them are stored in the same database.
        sheet.header.set(incost.sgateno, QString("S%1").arg(++number))
            .set(incost.costtype, 1)
            .set(incost.ntcost, c.ntCost)
            .set(incost.freight, c.freight);
        // The freight was set directly, so its total has to be worked out before apportion reads
        // it; otherwise an opening freight of 600 would be missing from the shares.
        totalImportCharges(sheet.header);
        for (const auto& [goodno, quantity] : c.opened)
            sheet.lines.add().set(incosti.goodno, goodno).set(incosti.tradeqty, quantity);
        apportion(ws.db(), ws.settings(), sheet);
        const RowId id = saveDocument(ws, rules, sheet).header.id();

        // All three sheets are read before the first save. Read inside the loop below, each would
        // already contain the earlier saves and there would be nothing to merge.
        std::vector<Document> opened;
        for (int n = 0; n < 3; ++n)
            opened.push_back(*rules.read(ws.db(), id));
        for (int n = 0; n < 3; ++n) {
            // The deed works on a copy, because the sheet as opened goes along with the save:
            // comparing the two tells this workstation's changes from the others'.
            Document input = opened[n];
            c.deeds[n](ws.db(), ws.settings(), input);
            saveDocument(ws, rules, input, &opened[n]);
        }

        const Document stored = *rules.read(ws.db(), id);
        std::vector<LineCost> lines;
        Decimal allA, allB;
        for (const Row& each : stored.lines) {
            lines.push_back({each[incosti.goodno], each[incosti.gamount], each[incosti.tdispay1],
                             each[incosti.tcost], each[incosti.unitcost]});
            // A merge that took a share from one save and the cost from another would break this
            // sum.
            EXPECT_EQ(each[incosti.tcost],
                      each[incosti.gamount] + each[incosti.tdispay1] + each[incosti.tdispay2]);
            allA += each[incosti.gamount];
            allB += each[incosti.tdispay1];
            if (c.rate) {
                EXPECT_EQ(each[incosti.chgrate], *c.rate);
            }
        }
        EXPECT_EQ(lines, c.lines);
        // wkpay and freight are the only charges that the cases enter, so the two totals together
        // must equal them, whichever workstation saved which.
        EXPECT_EQ(stored[incost.totpay] + stored[incost.totincost],
                  stored[incost.wkpay] + stored[incost.freight]);
        if (c.isApportioned) {
            // Exact equality holds for these figures because their roundings cancel out, as in
            // 666.6667 + 2,000 + 1,333.3333 = 4,000. Other figures could miss the total slightly,
            // as the test of halves shows.
            EXPECT_EQ(allA, stored[incost.ntcost]) << "recounted from the stored lines";
            EXPECT_EQ(allB, stored[incost.totpay] + stored[incost.totincost]);
        }
    }
}

// In the table above a removed line stays removed, although another workstation's 計算 or allocation
// rate touched it. A share typed by hand after 計算 is different: there is no line left to take it,
// so the save is refused as a whole and the removal saved earlier stands.
TEST_F(Costing, AShareTypedOnALineThatAnotherRemovedIsRefused)
{
    const DocumentRules rules = importCostScreen().rules;
    Document sheet = rules.blank();
    sheet.header.set(incost.sgateno, "S1").set(incost.costtype, 1).set(incost.ntcost, 4000);
    sheet.lines.add().set(incosti.goodno, "A").set(incosti.tradeqty, 10);
    sheet.lines.add().set(incosti.goodno, "B").set(incosti.tradeqty, 30);
    const RowId id = saveDocument(ws, rules, sheet).header.id();
    const Document opened = *rules.read(ws.db(), id);

    Document other = opened;
    removed("B")(ws.db(), ws.settings(), other);
    saveDocument(ws, rules, other, &opened);
    // 計算, then a share typed by hand over what it gave.
    Document input = opened;
    // 計算 overwrites the 50 typed before it, so only the 70 typed next remains as an entry by hand.
    computed({typedShare("B", 50)})(ws.db(), ws.settings(), input);
    typedShare("B", 70)(ws.db(), ws.settings(), input);
    EXPECT_THROW(saveDocument(ws, rules, input, &opened), StorageError);
    EXPECT_EQ(rules.read(ws.db(), id)->lines.size(), 1u);
}

TEST_F(Costing, ChargeNamesAreBuiltInOrTheInstallationsOwn)
{
    fillChargeNames(ws.settings(), sheet.header);
    EXPECT_EQ(sheet[incost.inname9], "拆櫃費");
    EXPECT_EQ(sheet[incost.othname5], "其他費用二");

    // From here on the names come from the saved settings, even for a slot that has none there: it
    // gets twelve zeros and not the built-in name.
    ws.saveSettings([](Settings& settings) {
        settings.set({1, 1, "", "", "", '2'}, "1");
        settings.set(option::chargeName(3), "海運費");
    });
    fillChargeNames(ws.settings(), sheet.header);
    EXPECT_EQ(sheet[incost.inname1], "海運費");
    EXPECT_EQ(sheet[incost.inname2], "000000000000") << "a slot never edited";
}

} // namespace
} // namespace tarvo::test
