#include "masterdata/bom/bom.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using st::bitem;
using st::bom;

/// One line, as the screen leaves it: the proposed total follows the lines.
void line(Document& bill, const char* goodno, const Decimal& quantity, const Decimal& cost)
{
    bill.lines.add().set(bitem.goodno, goodno).set(bitem.bomqty, quantity).set(bitem.unitcost, cost);
}

void proposeTotal(Document& bill)
{
    bill.header.set(bom.tcost, masterdata::totalCost(bill.lines));
}

TEST(BillOfMaterial, TotalThatNobodyTypedFollowsTheMergedLines)
{
    Installation installation;
    Workstation& ws = installation.ws;
    const DocumentRules rules = masterdata::bomScreen().rules;
    struct Case {
        const char* name;
        std::function<void(Document&)> later; ///< Of the workstation that opened first and saves last.
        Decimal total;
    };
    // Line 1 is 4 × 2; the other workstation makes it 5 × 2 and saves first.
    const Case cases[] = {
        {"a line appended, 3 × 1.5, with the total proposed",
         [](Document& bill) {
             line(bill, "B", 3, 1.5_dec);
             proposeTotal(bill);
         },
         14.5_dec},
        {"a typed total stands", [](Document& bill) { bill.header.set(bom.tcost, 20); }, 20},
        {"a remark alone: the other's proposal, already right",
         [](Document& bill) { bill.header.set(bom.rem, "改"); }, 10},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document bill = rules.blank();
        bill.header.set(bom.prodno, QString("P%1").arg(++number));
        line(bill, "A", 4, 2);
        proposeTotal(bill);
        const Document stored = saveDocument(ws, rules, bill);

        Document first = stored, later = stored;
        first.lines[0].set(bitem.bomqty, 5);
        proposeTotal(first);
        saveDocument(ws, rules, first, &stored);
        c.later(later);
        EXPECT_EQ(saveDocument(ws, rules, later, &stored)[bom.tcost], c.total);
    }

    // A total typed before stays when a later save changes no line and leaves the total.
    Document typed = *rules.find(ws.db(), "P2");
    Document remarked = typed;
    remarked.header.set(bom.rem, "備註");
    EXPECT_EQ(saveDocument(ws, rules, remarked, &typed)[bom.tcost], 20);
}

} // namespace
} // namespace tarvo::test
