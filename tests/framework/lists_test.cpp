#include "framework/lists/lists.h"
#include "schema/tables.h"
#include "support/installation.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using st::goods;

struct Lists : testing::Test, DeskInstallation {
    /// Presses the keys in the dialog that opens next.
    void pressLater(std::vector<Qt::Key> keys)
    {
        QTimer::singleShot(0, [this, keys] {
            for (const Qt::Key key : keys)
                QTest::keyClick(desk.focusWidget(), key);
        });
    }

    std::optional<QStringList> ticked(std::vector<Qt::Key> keys)
    {
        Rows rows(Fields{goods.goodno});
        for (const char* code : {"A", "B", "C", "D"})
            rows.add().set(goods.goodno, code);
        pressLater(std::move(keys));
        const auto chosen = tick(ws, {"tickgoods", "選取貨品", {column("ITEM NO.", goods.goodno)}}, rows,
                                 [](const Row& row) { return row[goods.goodno] == "B"; });
        if (!chosen)
            return std::nullopt;
        QStringList codes;
        for (const Row& row : *chosen)
            codes += row[goods.goodno];
        return codes;
    }
};

TEST_F(Lists, TickListGivesTheTickedRowsInOrder)
{
    using enum Qt::Key;
    EXPECT_EQ(ticked({Key_Return}), QStringList{"B"});
    EXPECT_EQ(ticked({Key_Space, Key_Down, Key_Space, Key_Down, Key_Down, Key_Space, Key_Return}),
              (QStringList{"A", "D"}));
    EXPECT_EQ(ticked({Key_End, Key_Space, Key_Space, Key_Up, Key_Up, Key_Space, Key_Return}), QStringList{});
    EXPECT_EQ(ticked({Key_Space, Key_Escape}), std::nullopt);
}

} // namespace
} // namespace tarvo::test
