#pragma once

#include "adjust/layout_design.h"

#include <QWidget>

namespace tarvo::adjust {

/// The page of a layout with its bands, on which items are selected, moved and resized with the
/// mouse, moved with the arrow keys and deleted with Delete.
class DesignCanvas : public QWidget {
public:
    explicit DesignCanvas(LayoutDesign& design);

    /// After the selection or the layout has changed under the mouse or the keys.
    std::function<void()> onChanged = [] {};

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Millimetres of the body from a point of the widget, and back.
    QPointF bodyPoint(QPointF pixel) const;
    QRectF pixelBox(QRectF body) const;

    /// The handle at an item's bottom right corner, which resizes it.
    QRectF handleOf(const QRectF& box) const;

    void moveBy(QPointF millimetres);

    LayoutDesign& design_;
    enum class Drag { None, Moves, Resizes, Band } drag_ = Drag::None;
    QPointF dragFrom_;
    paper::Layout beforeDrag_;
};

} // namespace tarvo::adjust
