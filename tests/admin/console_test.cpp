#include "framework/fields/desk.h"
#include "framework/fields/window.h"
#include "support/installation.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(Console, IsATextWindowOfTwentyRowsAndSeventyColumnsOfItsFont)
{
    DeskInstallation folder;
    QSize body, cell;
    bool scrolls = true;
    QTimer::singleShot(0, [&] {
        Window& window = *folder.desk.front();
        const auto* area = window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        const QFontMetrics metrics(window.font());
        cell = {metrics.horizontalAdvance(u'0'), metrics.height()};
        body = area->viewport()->size();
        scrolls = area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0;
        // The choice stands at "0", which ends the console.
        QTest::keyClick(folder.desk.focusWidget(), Qt::Key_Return);
    });
    folder.ws.catalogue().open(folder.ws, "qvtool");
    EXPECT_EQ(body, QSize(70 * cell.width(), 20 * cell.height())) << cell.width() << "×" << cell.height();
    EXPECT_FALSE(scrolls);
}

} // namespace
} // namespace tarvo::test
