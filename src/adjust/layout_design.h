#pragma once

#include "platform/paper/layout.h"

namespace tarvo::adjust {

/// A layout being designed: what is selected, and every change undoable. No widget.
class LayoutDesign {
public:
    explicit LayoutDesign(paper::Layout layout = {}) : layout_(std::move(layout)) {}

    const paper::Layout& layout() const { return layout_; }

    /// Changes the layout so that undo() brings it back.
    void change(const std::function<void(paper::Layout&)>& edit);
    bool undo();
    bool redo();
    bool canUndo() const { return !undone_.empty(); }
    bool canRedo() const { return !redone_.empty(); }

    /// Whether it differs from what was last saved.
    bool isChanged() const { return layout_ != saved_; }
    void markSaved() { saved_ = layout_; }

    // What is selected: a band, and perhaps one of its items. −1 for none.
    int band() const { return band_; }
    int item() const { return item_; }
    void select(int band, int item = -1);
    const paper::Band* selectedBand() const;
    const paper::Item* selectedItem() const;

    /// Changes the selected item or band; nothing when none is selected.
    void changeItem(const std::function<void(paper::Item&)>& edit);
    void changeBand(const std::function<void(paper::Band&)>& edit);

    /// Adds an item to the selected band, or to a detail band that it makes, and selects it.
    void addItem(paper::Item::Kind kind);
    void deleteItem();
    void addBand(paper::Band::Kind kind);
    void deleteBand();

    /// The band and item under a point of the page's body, in millimetres from its top left.
    std::pair<int, int> hit(QPointF at) const;

    /// Where each band starts on the body, top down, in millimetres.
    std::vector<double> bandTops() const;

    /// An item's box on the body.
    QRectF boxOf(int band, int item) const;

private:
    paper::Layout layout_;
    paper::Layout saved_ = layout_;
    std::vector<paper::Layout> undone_, redone_;
    int band_ = -1;
    int item_ = -1;
};

/// The caption of a kind of band in the designer.
QString captionOf(paper::Band::Kind kind);

} // namespace tarvo::adjust
