#include "platform/tables/buffer.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using st::bkcredit;

/// The credit-line grid writes its rows as every code grid does. The used amount belongs to the
/// letters of credit: a new line, also a copied one, starts at 0, and a changed line keeps what
/// is stored, also when it changed after the grid was read.
TEST(CreditLines, GridSaveNeverWritesTheUsedAmount)
{
    Installation folder;
    folder.store(
        Row{bkcredit}.set(bkcredit.bankno, "B1").set(bkcredit.canpay, 900).set(bkcredit.usepay, 250));
    const Rows read = folder.ws.db().select(Query{st::bkcredit_v});

    Rows edited = read;
    edited[0].set(bkcredit.canpay, 800);
    Row copy = edited[0];
    copy.setId(0);
    edited.push_back(copy.set(bkcredit.bankno, "B2"));

    {
        Transaction meanwhile(folder.ws.db());
        Row used = read[0];
        meanwhile.update(used.set(bkcredit.usepay, 300), read[0]);
        meanwhile.commit();
    }
    Transaction tx(folder.ws.db());
    writeChanges(tx, edited, read);
    tx.commit();

    const Rows stored = folder.ws.db().select(Query{st::bkcredit_v});
    ASSERT_EQ(stored.count(), 2);
    EXPECT_EQ(stored[0][bkcredit.canpay], Decimal(800));
    EXPECT_EQ(stored[0][bkcredit.usepay], Decimal(300));
    EXPECT_EQ(stored[1][bkcredit.bankno], "B2");
    EXPECT_EQ(stored[1][bkcredit.usepay], Decimal(0));
}

} // namespace
} // namespace tarvo::test
