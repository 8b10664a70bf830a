/*
 * Drives the tick list and the pick list by keyboard. The keys are queued on a zero timer before
 * the list opens, because the opening call returns only after the list has closed, so they must
 * arrive while it waits.
 */
#include "framework/fields/desk.h"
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
        // The keys are copied into the lambda, which runs after this method has returned.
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
        // A cancelled list gives nullopt, which stays distinct from an accepted list with nothing
        // ticked.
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
    // B starts ticked: A is ticked, B unticked, C passed over and D ticked.
    EXPECT_EQ(ticked({Key_Space, Key_Down, Key_Space, Key_Down, Key_Down, Key_Space, Key_Return}),
              (QStringList{"A", "D"}));
    // Two spaces on D cancel out, then B is unticked, leaving an empty list.
    EXPECT_EQ(ticked({Key_End, Key_Space, Key_Space, Key_Up, Key_Up, Key_Space, Key_Return}), QStringList{});
    EXPECT_EQ(ticked({Key_Space, Key_Escape}), std::nullopt);
}

/// Where the pick list opened at `at` stands on the desk.
QRect pickListAt(DeskInstallation& folder, ListPlace at)
{
    QRect shown;
    // The geometry is read before Escape closes the list.
    QTimer::singleShot(0, [&] {
        shown = folder.desk.front()->geometry();
        QTest::keyClick(folder.desk.focusWidget(), Qt::Key_Escape);
    });
    folder.ws.catalogue().pick(folder.ws, seekgood, "", at);
    return shown;
}

TEST_F(Lists, PickListStandsAtItsCharacterCellWithinTheDesk)
{
    const QSize cell = desk.characterCell();
    // Row 5, column 20: the row scales the cell height, the column its width.
    const QRect placed = pickListAt(*this, {5, 20});
    EXPECT_EQ(placed.topLeft(), QPoint(20 * cell.width(), 5 * cell.height()));

    // Far beyond the corner, it moves in until the whole of it shows.
    const QRect kept = pickListAt(*this, {60, 300});
    // An equal size shows that the list was moved, not shrunk.
    EXPECT_EQ(kept.size(), placed.size());
    EXPECT_EQ(kept.bottomRight(), desk.rect().bottomRight());
}

} // namespace
} // namespace tarvo::test
