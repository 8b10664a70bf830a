#include "framework/fields/desk.h"
#include "framework/lists/lists.h"
#include "schema/tables.h"
#include "shell/catalogue.h"
#include "support/off_screen.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using st::goods;

/// A workstation whose dialogs open on a desk, as in the program.
struct Lists : testing::Test {
    Lists()
    {
        desk.resize(800, 523);
        desk.QWidget::show();
        desk.activateWindow();
    }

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

    QTemporaryDir folder;
    QuietDesktop desktop{folder.path()};
    Desk desk;
    Catalogue catalogue = wholeCatalogue();
    Workstation ws{folder.path(), desktop, desk, catalogue};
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
