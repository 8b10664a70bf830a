/*
 * Tests the model behind the layout designer without any widget: its selection, its undo steps,
 * its search by position and the saving of its layouts. Most tests start from the small layout of
 * `twoBands()`, whose measures their expected numbers follow from. The last one takes the layouts
 * from the program's resources instead.
 */
#include "adjust/layout_design.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tarvo::adjust {
namespace {

using paper::Band;
using paper::Item;
using paper::Layout;

// The page band covers heights 0 to 10 and the detail band 10 to 16. The two detail fields span 0
// to 30 and 25 to 55 across, so they overlap between 25 and 30.
Layout twoBands()
{
    Layout layout;
    layout.bands = {
        Band{.kind = Band::Page, .height = 10, .items = {Item{.at = {0, 2, 40, 5}, .content = "標題"}}},
        Band{.kind = Band::Detail,
             .height = 6,
             .items = {Item{.kind = Item::Value, .at = {0, 0, 30, 5}, .content = "supno"},
                       Item{.kind = Item::Value, .at = {25, 0, 30, 5}, .content = "supname"}}}};
    return layout;
}

// A fresh design has no band selected, so the text brings its own detail band, at index 2. With
// band 0 selected, the chart joins the title there as item 1.
TEST(LayoutDesign, AddsToANewDetailBandWhenNoneIsSelected)
{
    LayoutDesign design(twoBands());
    design.addItem(Item::Text);
    ASSERT_EQ(design.layout().bands.size(), 3u);
    EXPECT_EQ(design.band(), 2);
    EXPECT_EQ(design.layout().bands[2].kind, Band::Detail);
    ASSERT_NE(design.selectedItem(), nullptr);
    EXPECT_EQ(design.selectedItem()->content, "文字");

    design.select(0);
    design.addItem(Item::Chart);
    EXPECT_EQ(design.item(), 1);
    EXPECT_EQ(design.layout().bands[0].height, 60) << "the band grows to hold the chart";
}

TEST(LayoutDesign, UndoesAndRedoesEveryChangeAndKnowsWhatWasSaved)
{
    const Layout original = twoBands();
    LayoutDesign design(original);
    EXPECT_FALSE(design.isChanged());
    design.select(1, 0);
    design.changeItem([](Item& item) { item.at.moveLeft(5); });
    design.deleteItem();
    EXPECT_EQ(design.layout().bands[1].items.size(), 1u);
    EXPECT_EQ(design.item(), -1);
    EXPECT_TRUE(design.isChanged());

    design.change([](Layout& layout) { layout.paper = {297, 210}; });
    design.markSaved();
    EXPECT_FALSE(design.isChanged());

    // Takes back the new paper size, the deletion and the move, until `undo()` reports that
    // nothing is left.
    while (design.undo()) {
    }
    EXPECT_EQ(design.layout(), original);
    // The state last saved had the new paper size, so being back at the original counts as a
    // change.
    EXPECT_TRUE(design.isChanged());
    EXPECT_TRUE(design.redo());
    // One redo brings back only the first step, the move to 5.
    EXPECT_EQ(design.layout().bands[1].items[0].at.left(), 5);

    // A change that changes nothing is no step, and a new change ends the redoing.
    design.change([](Layout&) {});
    EXPECT_TRUE(design.canRedo());
    // With no band selected, `changeBand()` has nothing to change and the redoing survives. The
    // same call on band 0 turns its height from 10 to 9 and ends it.
    design.select(-1);
    design.changeBand([](Band& band) { band.height = 9; });
    EXPECT_TRUE(design.canRedo());
    design.select(0);
    design.changeBand([](Band& band) { band.height = 9; });
    EXPECT_FALSE(design.canRedo());
}

TEST(LayoutDesign, SelectionStaysWithinTheLayout)
{
    LayoutDesign design(twoBands());
    design.select(1, 1);
    design.deleteBand();
    EXPECT_EQ(design.band(), -1);
    // A band that does not exist clears the whole selection, whereas a missing item in an existing
    // band clears only the item.
    design.select(5, 0);
    EXPECT_EQ(design.selectedBand(), nullptr);
    design.select(0, 3);
    EXPECT_EQ(design.band(), 0);
    EXPECT_EQ(design.selectedItem(), nullptr);

    // Undoing the deletion brings back a band that the old selection may name again.
    design.undo();
    design.select(1, 1);
    EXPECT_EQ(design.selectedItem()->content, "supname");
    design.deleteBand();
    design.select(0, 0);
    design.undo();
    // The selection made after the deletion still names the title once the deleted band is back.
    EXPECT_EQ(design.selectedItem()->content, "標題");
}

TEST(LayoutDesign, FindsWhatLiesUnderAPoint)
{
    LayoutDesign design(twoBands());
    const std::vector<double> tops{0, 10};
    EXPECT_EQ(design.bandTops(), tops);
    EXPECT_EQ(design.boxOf(1, 1), QRectF(25, 10, 30, 5));
    // Where two items overlap, the one drawn last is on top.
    EXPECT_EQ(design.hit({27, 12}), std::pair(1, 1));
    // Points are measured from the top of the layout: height 12 is 2 into the detail band. At 100
    // across the band is hit but no item, hence -1; height 40 lies below both bands.
    EXPECT_EQ(design.hit({10, 12}), std::pair(1, 0));
    EXPECT_EQ(design.hit({100, 12}), std::pair(1, -1));
    EXPECT_EQ(design.hit({10, 3}), std::pair(0, 0));
    EXPECT_EQ(design.hit({10, 40}), std::pair(-1, -1));
}

TEST(LayoutDesign, NewBandsKeepTheOrderOfKinds)
{
    LayoutDesign design(twoBands());
    design.addBand(Band::Footer);
    design.addBand(Band::Title);
    std::vector<Band::Kind> kinds;
    for (const Band& band : design.layout().bands)
        kinds.push_back(band.kind);
    // The footer goes to the end, while the title band slips in between page and detail although
    // it was added later. The selection follows the band added last.
    EXPECT_EQ(kinds, (std::vector{Band::Page, Band::Title, Band::Detail, Band::Footer}));
    EXPECT_EQ(design.band(), 1);
}

// What the designer saves of a supplied layout, opened and saved unchanged, reads back as the
// layout that was supplied, so it prints the same.
TEST(LayoutDesign, SuppliedLayoutsSurviveSavingUnchanged)
{
    const auto supplied = QDir(":/rpt").entryInfoList({"*.json"}, QDir::Files);
    // Without this, an empty folder would skip the loop and pass.
    ASSERT_GT(supplied.size(), 10);
    for (const QFileInfo& file : supplied) {
        QFile in(file.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const Layout layout = Layout::fromJson(in.readAll());
        LayoutDesign design(layout);
        const QByteArray saved = design.layout().toJson();
        EXPECT_EQ(Layout::fromJson(saved), layout) << file.fileName().toStdString();
        // Reading back equal is not enough: saving once more must also give the same bytes.
        EXPECT_EQ(Layout::fromJson(saved).toJson(), saved) << file.fileName().toStdString();
    }
}

} // namespace
} // namespace tarvo::adjust
