/*
 * Drives the posting rules with random documents and checks the running figures by working them
 * out again from what is stored. step() picks a kind of document and change() saves, edits or
 * deletes one; expectBooksAgree() then reads the documents back and derives the used credit of the
 * banks and the repaid part of the loans. Both halves meet in the database of the inherited
 * Installation. The constructor has to store the opening figures first, because the check starts
 * counting from the same openingUse.
 */
#include "payables/letter/posting.h"
#include "payables/repayment/posting.h"
#include "payables/writeoff/posting.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace tarvo::test {
namespace {

using namespace ip;
using namespace payables;
using st::bkcredit;
using st::inp;

const QStringList banks{"B1", "B2", "B3"};
const std::map<QString, Decimal> openingUse{{"B1", 1000}, {"B2", 250}, {"B3", 0}};

/// Random letters of credit, write-offs and repayments, saved, edited and deleted; after every
/// step the running figures must equal what the stored documents add up to.
struct RandomLedger : testing::TestWithParam<unsigned>, Installation {
    RandomLedger() : random(GetParam())
    {
        for (const QString& bank : banks)
            store(Row{bkcredit}.set(bkcredit.bankno, bank).set(bkcredit.usepay, openingUse.at(bank)));
        // R1 gets amount 100.50 and tamount 12.345, R2 twice that and so on; the third decimal
        // gives sums and products something to round.
        for (int n = 1; n <= 6; ++n)
            store(Row{inp}
                      .set(inp.tradeno, QString("R%1").arg(n))
                      .set(inp.sgateno, "S-1")
                      .set(inp.amount, Decimal::fromScaled(n * 10050, 2))
                      .set(inp.tamount, Decimal::fromScaled(n * 12345, 3)));
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }

    /// Often a half, so that rounding shows.
    Decimal money() { return Decimal::fromScaled(below(4000) * 50 + (chance(50) ? 50 : 0), 2); }
    // From 0.5000 to 1.4999, so a rate is never zero or negative.
    Decimal rate() { return Decimal::fromScaled(5000 + below(10000), 4); }

    /// A known bank, now and then one without a credit line or none at all.
    QString bank()
    {
        // Picks 0 to 7 wrap around the three banks, which gives B1 and B2 three chances in ten and
        // B3 two; 8 gives B9 and 9 a null string.
        const int pick = below(10);
        return pick < 8 ? banks[pick % 3] : pick == 8 ? QString("B9") : QString();
    }

    /// Some of the receivings, each once.
    template <class Lines>
    Rows receivings(const DocumentRules& rules, const Lines& l)
    {
        // Each receiving joins with a chance of 40 percent, so the result may have no lines at
        // all. Line tables without a tamount field compile too, as the copy of the total is then
        // left out.
        Rows lines = rules.blank().lines;
        for (int n = 1; n <= 6; ++n)
            if (chance(40)) {
                Row& line = lines.add();
                line.set(l.tradeno, QString("R%1").arg(n));
                if constexpr (requires { l.tamount; })
                    line.set(l.tamount, ws.db().getname(line[l.tradeno], inp.tradeno, inp.tamount));
            }
        return lines;
    }

    std::optional<Document> anyStored(const DocumentRules& rules)
    {
        const Rows headers = ws.db().select(Query{*rules.header});
        // below(0) would ask the distribution for a range from 0 to -1, which is undefined.
        if (headers.empty())
            return std::nullopt;
        return rules.read(ws.db(), headers[below(headers.count())].id());
    }

    /// Saves a new document or an edited stored one, or deletes one. A refusal must change nothing.
    void change(const DocumentRules& rules, const std::function<void(Document&)>& fill)
    {
        // Once documents of the kind exist, about half the calls make a new one, three in eight
        // edit and one in eight deletes. With none stored, the call falls through to a new
        // document.
        const auto stored = chance(50) ? anyStored(rules) : std::nullopt;
        // Only a Refusal is swallowed, and the books are checked after it as after a save; any
        // other exception escapes and fails the test.
        try {
            if (stored && chance(25))
                return deleteDocument(ws, rules, stored->header.id());
            // fill changes a copy, so `stored` still holds the document as it was read and can go
            // to saveDocument beside the edited one.
            Document document = stored ? *stored : rules.blank();
            fill(document);
            saveDocument(ws, rules, document, stored ? &*stored : nullptr);
        } catch (const Refusal&) {
        }
    }

    void step()
    {
        switch (below(5)) {
        case 0:
            return change(letterOfCreditRules(),
                          [&](Document& d) { d.header.set(lc.bankno, bank()).set(lc.amount, money()); });
        case 1:
            return change(lcWriteOffRules(), [&](Document& d) {
                d.header.set(lcpay.bankno, bank())
                    .set(lcpay.boexrate, rate())
                    .set(lcpay.bbankno, bank())
                    .set(lcpay.bamount, money())
                    .set(lcpay.texrate, rate());
                d.lines = receivings(lcWriteOffRules(), lcpitem);
            });
        case 2:
            return change(daWriteOffRules(), [&](Document& d) {
                d.header.set(dapay.bbankno, bank()).set(dapay.bamount, money());
                d.lines = receivings(daWriteOffRules(), dapitem);
            });
        case 3:
            return change(dpWriteOffRules(), [&](Document& d) {
                d.header.set(dppay.bbankno, bank()).set(dppay.bamount, money());
                d.lines = receivings(dpWriteOffRules(), dppitem);
            });
        default:
            return change(repaymentRules(), [&](Document& d) {
                d.header.set(bkpay.bankno, bank());
                // An edited repayment drops its former lines here and draws new ones from the
                // loans that exist now, whatever their bank or open amount.
                d.lines = repaymentRules().blank().lines;
                for (const Row& loan : ws.db().select(Query{bkbrow}))
                    if (chance(40))
                        d.lines.add()
                            .set(bkpitem.billno, loan[bkbrow.billno])
                            .set(bkpitem.payprice, money())
                            .set(bkpitem.texrate, rate());
            });
        }
    }

    // Adds up the lines of all repayments for the loan: 100 in one and 50 in another make 150.
    Decimal repaid(const QString& billno) { return ws.db().sum(bkpitem.payprice, bkpitem.billno == billno); }

    void expectBooksAgree()
    {
        std::map<QString, Decimal> used = openingUse;
        // Each amount is rounded to a whole number before it is added: 1.40 twice adds 2, while
        // rounding the sum would give 3. Banks without a credit line, B9 and the empty one, are
        // passed over.
        const auto book = [&](const QString& bank, const Decimal& amount) {
            if (used.contains(bank))
                used[bank] += amount.rounded(0);
        };
        const Reader& db = ws.db();
        for (const Row& credit : db.select(Query{lc}))
            book(credit[lc.bankno], credit[lc.amount]);
        for (const Row& w : db.select(Query{lcpay})) {
            // A write-off gives credit back to the letter's bank and takes it up at the lending
            // bank: a totalamo of 37 at 1.2 books -44, a bamount of 100 at 0.75 books 75.
            book(w[lcpay.bankno], -(w[lcpay.totalamo] * w[lcpay.boexrate]));
            book(w[lcpay.bbankno], w[lcpay.bamount] * w[lcpay.texrate]);
            EXPECT_EQ(w[lcpay.totalamo], db.sum(lcpitem.tamount, lcpitem.billno == w[lcpay.billno]));
        }
        for (const Row& repayment : db.select(Query{bkpay}))
            for (const Row& line :
                 db.select(Query{bkpitem}.where(bkpitem.bkpayno == repayment[bkpay.bkpayno])))
                if (line[bkpitem.source] == "L/C轉貸")
                    book(repayment[bkpay.bankno], -(line[bkpitem.payprice] * line[bkpitem.texrate]));
        for (const QString& bank : banks)
            EXPECT_EQ(db.getname(bank, bkcredit.bankno, bkcredit.usepay), used[bank]) << bank.toStdString();

        int writeOffs = 0;
        const auto expectLoan = [&](const QString& billno, const QString& bank, const Decimal& amount,
                                    const Decimal& moneypay, const char* source) {
            // Counted before the assertion, which leaves just this lambda when the loan is
            // missing, so the final count still covers every write-off.
            ++writeOffs;
            const auto loan = db.find(bkbrow.billno, billno);
            ASSERT_TRUE(loan) << billno.toStdString();
            EXPECT_EQ((*loan)[bkbrow.bankno], bank);
            EXPECT_EQ((*loan)[bkbrow.amount], amount);
            EXPECT_EQ((*loan)[bkbrow.source], source);
            EXPECT_EQ((*loan)[bkbrow.moneypay], repaid(billno));
            EXPECT_EQ(moneypay, repaid(billno));
        };
        for (const Row& w : db.select(Query{lcpay}))
            expectLoan(w[lcpay.billno], w[lcpay.bbankno], w[lcpay.bamount], w[lcpay.moneypay], "L/C轉貸");
        for (const Row& w : db.select(Query{dapay}))
            expectLoan(w[dapay.billno], w[dapay.bbankno], w[dapay.bamount], w[dapay.moneypay], "D/A轉貸");
        for (const Row& w : db.select(Query{dppay}))
            expectLoan(w[dppay.billno], w[dppay.bbankno], w[dppay.bamount], w[dppay.moneypay], "D/P轉貸");
        // The lookups above find a missing loan; the count finds one that outlived its deleted
        // write-off.
        EXPECT_EQ(db.count(Query{bkbrow}), writeOffs);
    }

    // Seeded by the test parameter, so the same build replays the same steps. One more or one
    // fewer draw anywhere shifts everything after it.
    std::mt19937 random;
};

TEST_P(RandomLedger, RunningFiguresEqualTheDocuments)
{
    for (int n = 0; n < 120; ++n) {
        step();
        expectBooksAgree();
        // Stops at the first step that breaks the books, since later steps would only repeat the
        // mismatch and hide where it began.
        if (HasFailure())
            FAIL() << "after step " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLedger, testing::Values(1u, 2u, 3u));

} // namespace
} // namespace tarvo::test
