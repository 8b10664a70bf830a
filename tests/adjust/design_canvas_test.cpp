#include "adjust/design_canvas.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tarvo::adjust {
namespace {

using paper::Band;
using paper::Item;

/// A page header of 10 mm over a detail band with one field; the canvas shows 3.2 pixels a
/// millimetre, right of 54 pixels of band names and below 10 of margin.
struct Canvas : testing::Test {
    Canvas()
    {
        paper::Layout layout;
        layout.bands = {Band{.kind = Band::Page, .height = 10},
                        Band{.kind = Band::Detail,
                             .height = 6,
                             .items = {Item{.kind = Item::Value, .at = {0, 0, 30, 5}, .content = "supno"}}}};
        design = LayoutDesign(layout);
        canvas.resize(canvas.sizeHint());
    }

    const Item& field() const { return design.layout().bands[1].items[0]; }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas, (from + to) / 2);
        QTest::mouseMove(&canvas, to);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
    }

    LayoutDesign design;
    DesignCanvas canvas{design};
};

TEST_F(Canvas, DragsAnItemAndItsCornerEachAsOneStep)
{
    drag({102, 50}, {134, 50}); // 32 pixels are 10 mm
    EXPECT_EQ(design.item(), 0);
    EXPECT_EQ(field().at, QRectF(10, 0, 30, 5));

    drag({150 + 32, 58}, {182 + 32, 74}); // the corner handle
    EXPECT_EQ(field().at, QRectF(10, 0, 40, 10));

    EXPECT_TRUE(design.undo());
    EXPECT_EQ(field().at, QRectF(10, 0, 30, 5));
    EXPECT_TRUE(design.undo());
    EXPECT_EQ(field().at, QRectF(0, 0, 30, 5));
    EXPECT_FALSE(design.canUndo());
}

TEST_F(Canvas, ArrowsMoveAndDeleteRemovesTheSelection)
{
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, {102, 50});
    QTest::keyClick(&canvas, Qt::Key_Right);
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Left);
    QTest::keyClick(&canvas, Qt::Key_Left);
    EXPECT_EQ(field().at, QRectF(0, 5, 30, 5)) << "never left of the band";
    QTest::keyClick(&canvas, Qt::Key_Delete);
    EXPECT_TRUE(design.layout().bands[1].items.empty());

    // A click on a band's empty part selects the band alone; its lower edge sets its height.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, {150, 20});
    EXPECT_EQ(design.band(), 0);
    EXPECT_EQ(design.item(), -1);
    drag({150, 42}, {150, 58});
    EXPECT_EQ(design.layout().bands[0].height, 15);
}

} // namespace
} // namespace tarvo::adjust
