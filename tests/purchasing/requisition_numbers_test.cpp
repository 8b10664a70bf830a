#include "purchasing/requisition/requisition_rules.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace st;

struct RequisitionNumbers : testing::Test, Installation {
    /// The number taken after the counter and these stored requisitions, and the counter afterwards.
    std::pair<QString, QString> takenAfter(const QString& counter, const QStringList& stored,
                                           const QString& prefix = "Q")
    {
        set(option::requisitionPrefix, prefix);
        Transaction tx(ws.db());
        tx.removeAll(prepo);
        setCounter(tx, seqno.ppseqno, counter);
        for (const QString& number : stored)
            tx.insert(Row{prepo}.set(prepo.prepono, number));
        const QString taken = purchasing::requisitionNumbers().take(tx, ws.settings(), Row{prepo});
        const QString after = tx.first(Query{seqno})->value(seqno.ppseqno).toString();
        tx.commit();
        return {taken, after};
    }
};

TEST_F(RequisitionNumbers, NeverFallBehindTheStoredNumbersOfTheirPrefix)
{
    using Taken = std::pair<QString, QString>;
    EXPECT_EQ(takenAfter("Q00002", {"Q00007"}), (Taken{"Q00008", "Q00008"}));
    EXPECT_EQ(takenAfter("Q00007", {"Q00007"}), (Taken{"Q00008", "Q00008"}));
    EXPECT_EQ(takenAfter("Q00009", {"Q00007"}), (Taken{"Q00010", "Q00010"}));
    // Other prefixes, other lengths and typed numbers do not count.
    EXPECT_EQ(takenAfter("Q00002", {"P00050", "Q000500", "Q0005A", "QX"}), (Taken{"Q00003", "Q00003"}));
    // A blank prefix gives numbers of five characters once trimmed, which are never corrected.
    EXPECT_EQ(takenAfter(" 00002", {" 00050"}, " "), (Taken{" 00003", " 00003"}));
    EXPECT_THROW(takenAfter("Q00001", {"Q99999"}), Refusal);
}

} // namespace
} // namespace tarvo::test
