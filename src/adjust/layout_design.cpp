/*
 * Holds a layout with its selection and an undo history made of whole layouts. Edits pass through
 * change(), which runs them on a copy and records the old layout only if something differs. The
 * selection is kept as indices, not pointers, since each change replaces the layout. After an
 * undo, redo or deletion it goes through select() again, which drops indices that no longer fit.
 */
#include "adjust/layout_design.h"

namespace tarvo::adjust {

using paper::Band;
using paper::Item;
using paper::Layout;

void LayoutDesign::change(const std::function<void(Layout&)>& edit)
{
    Layout changed = layout_;
    // The edit works on a copy, so one that throws leaves both layout and history as they were.
    edit(changed);
    if (changed == layout_)
        return;
    // The old layout moves to the undo stack as the new one takes its place. Redoing would now
    // lead back to a layout that does not follow from this one, so that stack is emptied.
    undone_.push_back(std::exchange(layout_, std::move(changed)));
    redone_.clear();
}

bool LayoutDesign::undo()
{
    if (undone_.empty())
        return false;
    redone_.push_back(std::exchange(layout_, std::move(undone_.back())));
    undone_.pop_back();
    // The restored layout may have fewer bands or items than the selection expects.
    select(band_, item_);
    return true;
}

bool LayoutDesign::redo()
{
    if (redone_.empty())
        return false;
    undone_.push_back(std::exchange(layout_, std::move(redone_.back())));
    redone_.pop_back();
    select(band_, item_);
    return true;
}

void LayoutDesign::select(int band, int item)
{
    const int bands = int(layout_.bands.size());
    band_ = band >= 0 && band < bands ? band : -1;
    // An item is selected only within a valid band, so item_ >= 0 implies band_ >= 0. The methods
    // below index the layout on the strength of that.
    item_ = band_ >= 0 && item >= 0 && item < int(layout_.bands[band_].items.size()) ? item : -1;
}

const Band* LayoutDesign::selectedBand() const
{
    // The pointer is good only until the next change, undo or redo.
    return band_ >= 0 ? &layout_.bands[band_] : nullptr;
}

const Item* LayoutDesign::selectedItem() const
{
    return item_ >= 0 ? &layout_.bands[band_].items[item_] : nullptr;
}

void LayoutDesign::changeItem(const std::function<void(Item&)>& edit)
{
    // Indexes the copy that change() passes in; a pointer from selectedItem() would alter the
    // current layout behind the history's back.
    if (item_ >= 0)
        change([&](Layout& layout) { edit(layout.bands[band_].items[item_]); });
}

void LayoutDesign::changeBand(const std::function<void(Band&)>& edit)
{
    if (band_ >= 0)
        change([&](Layout& layout) { edit(layout.bands[band_]); });
}

void LayoutDesign::addItem(Item::Kind kind)
{
    if (band_ < 0)
        addBand(Band::Detail);
    const double width = kind == Item::Line ? 40 : kind == Item::Chart ? 120 : 30;
    const double height = kind == Item::Line ? 0 : kind == Item::Chart ? 60 : kind == Item::Barcode ? 12 : 5;
    change([&](Layout& layout) {
        Band& band = layout.bands[band_];
        Item added{.kind = kind, .at = {2, 0, width, height}};
        if (kind == Item::Text)
            added.content = "文字";
        // The band grows to fit but never shrinks: a barcode of 12 turns a band of 8 into one of
        // 12.
        band.height = std::max(band.height, height);
        band.items.push_back(added);
    });
    select(band_, int(layout_.bands[band_].items.size()) - 1);
}

void LayoutDesign::deleteItem()
{
    if (item_ < 0)
        return;
    change([&](Layout& layout) {
        auto& items = layout.bands[band_].items;
        items.erase(items.begin() + item_);
    });
    select(band_);
}

void LayoutDesign::addBand(Band::Kind kind)
{
    change([&](Layout& layout) {
        auto& bands = layout.bands;
        // Bands stay sorted by kind; a new one comes after the last of its kind.
        const auto at = std::ranges::find_if(bands, [&](const Band& band) { return band.kind > kind; });
        // With kinds 1, 4, 4, 7, a new 4 goes to index 3, before the 7; with no greater kind it
        // goes to the end.
        const auto added = bands.insert(at, Band{.kind = kind, .height = 8});
        band_ = int(added - bands.begin()); // Only after the insertion, which may move the bands.
    });
    select(band_);
}

void LayoutDesign::deleteBand()
{
    if (band_ < 0)
        return;
    change([&](Layout& layout) { layout.bands.erase(layout.bands.begin() + band_); });
    select(-1);
}

std::vector<double> LayoutDesign::bandTops() const
{
    std::vector<double> tops;
    double top = 0;
    for (const Band& band : layout_.bands) {
        // Heights of 8, 5 and 12 give tops of 0, 8 and 13.
        tops.push_back(top);
        top += band.height;
    }
    return tops;
}

QRectF LayoutDesign::boxOf(int band, int item) const
{
    const QRectF at = layout_.bands[band].items[item].at;
    return at.translated(0, bandTops()[band]);
}

std::pair<int, int> LayoutDesign::hit(QPointF at) const
{
    const std::vector<double> tops = bandTops();
    for (int band = int(tops.size()) - 1; band >= 0; --band) {
        // The band is chosen by height alone, and only its own items are tried. An item hanging
        // below its band is not found by the part that hangs out.
        if (at.y() < tops[band] || at.y() >= tops[band] + layout_.bands[band].height)
            continue;
        const auto& items = layout_.bands[band].items;
        // The last drawn lies on top, so it is found first. A line is found within a millimetre.
        for (int item = int(items.size()) - 1; item >= 0; --item)
            if (boxOf(band, item).adjusted(-1, -1, 1, 1).contains(at))
                return {band, item};
        return {band, -1};
    }
    return {-1, -1};
}

QString captionOf(Band::Kind kind)
{
    static const char* const captions[] = {"每頁表頭", "報表抬頭", "欄位標題", "群組表頭",
                                           "明細",     "群組小計", "總計",     "頁尾"};
    // The captions follow the order of Band::Kind, which is used as the index without a check.
    return captions[kind];
}

} // namespace tarvo::adjust
