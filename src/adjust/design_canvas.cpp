/*
 * Draws a layout's bands and items and turns mouse and key input into changes of the shared
 * LayoutDesign. The design works in millimetres of the body and the widget in pixels; bodyPoint()
 * and pixelBox() convert between them. A press settles the selection and the kind of drag and
 * keeps a copy of the layout, from which each mouse move computes its result afresh. Changes go
 * through the design's undoable methods, and onChanged then tells the owner to bring its fields up
 * to date.
 */
#include "adjust/design_canvas.h"

#include <QKeyEvent>
#include <QPainter>

namespace tarvo::adjust {
namespace {

constexpr double scale = 3.2;       ///< Pixels a millimetre.
constexpr double captionWidth = 54; ///< Pixels, left of the body, for the bands' names.
constexpr double gridStep = 0.5;    ///< Millimetres that a drag snaps to.

// Rounds to the nearest grid line: 3.3 / 0.5 is 6.6, which rounds to 7 and gives 3.5.
double snapped(double length)
{
    return std::round(length / gridStep) * gridStep;
}

} // namespace

DesignCanvas::DesignCanvas(LayoutDesign& design) : design_(design)
{
    // Without focus the widget would get no arrow or Delete keys.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xe8, 0xea, 0xed));
    setPalette(colours);
}

QSize DesignCanvas::sizeHint() const
{
    const auto tops = design_.bandTops();
    // In millimetres, with 20 to spare below the last band: two bands of 8 give 8 + 8 + 20 = 36,
    // about 115 pixels. The 20 added to the width below is in pixels.
    const double height = tops.empty() ? 40 : tops.back() + design_.layout().bands.back().height + 20;
    return QSizeF(captionWidth + design_.layout().bodyWidth() * scale + 20, height * scale).toSize();
}

QPointF DesignCanvas::bodyPoint(QPointF pixel) const
{
    // The inverse of pixelBox(), with the body starting 54 pixels from the left and 10 from the
    // top: pixel (86, 42) is the point (10, 10). A change of either offset has to be made in both.
    return {(pixel.x() - captionWidth) / scale, (pixel.y() - 10) / scale};
}

QRectF DesignCanvas::pixelBox(QRectF body) const
{
    return {captionWidth + body.x() * scale, 10 + body.y() * scale, body.width() * scale,
            body.height() * scale};
}

QRectF DesignCanvas::handleOf(const QRectF& box) const
{
    // Starts 3 pixels before the corner and is 7 wide, so part of it lies outside the item's box.
    return {box.bottomRight() - QPointF(3, 3), QSizeF(7, 7)};
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const paper::Layout& layout = design_.layout();
    const std::vector<double> tops = design_.bandTops();
    const double width = layout.bodyWidth();

    for (int band = 0; band < int(layout.bands.size()); ++band) {
        const paper::Band& shown = layout.bands[band];
        const QRectF strip = pixelBox({0, tops[band], width, shown.height});
        painter.fillRect(strip, band == design_.band() ? QColor(0xff, 0xfb, 0xe6) : Qt::white);
        painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa6), 0, Qt::DashLine));
        painter.drawLine(strip.bottomLeft(), strip.bottomRight());
        painter.setPen(QColor(0x5f, 0x63, 0x68));
        QFont small = font(); // not the last item's
        small.setPointSizeF(7.5);
        painter.setFont(small);
        painter.save();
        painter.setClipRect(QRectF(0, strip.top(), captionWidth, strip.height())); // a thin band's too
        painter.drawText(QRectF(2, strip.top(), captionWidth - 4, strip.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, captionOf(shown.kind));
        painter.restore();

        for (int item = 0; item < int(shown.items.size()); ++item) {
            const paper::Item& each = shown.items[item];
            const QRectF box = pixelBox(design_.boxOf(band, item));
            const bool isSelected = band == design_.band() && item == design_.item();
            // An empty face, or a size of 0 below, stands for the layout's own font.
            QFont font(each.font.face.isEmpty() ? layout.font.face : each.font.face);
            font.setPointSizeF((each.font.size > 0 ? each.font.size : layout.font.size) * scale * 0.3528);
            font.setBold(each.font.isBold);
            font.setItalic(each.font.isItalic);
            painter.setFont(font);
            painter.setPen(Qt::black);
            switch (each.kind) {
            case paper::Item::Line:
                // A line is the diagonal of its box, so a height of 0 makes it horizontal and a
                // width of 0 vertical.
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case paper::Item::Box:
                painter.drawRect(box);
                break;
            case paper::Item::Text:
            case paper::Item::Value:
            case paper::Item::Barcode:
            case paper::Item::Chart: {
                // Braces tell an expression from fixed text; barcodes and charts, too, are shown
                // only by their expression.
                const QString shownText =
                    each.kind == paper::Item::Text ? each.content : "{" + each.content + "}";
                const Qt::Alignment align = each.align == paper::Align::Right    ? Qt::AlignRight
                                            : each.align == paper::Align::Centre ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
                painter.setPen(each.kind == paper::Item::Text ? Qt::black : QColor(0x1a, 0x5f, 0xb4));
                painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, shownText);
                if (each.kind != paper::Item::Text) {
                    painter.setPen(QPen(QColor(0xb0, 0xc4, 0xde), 0, Qt::DotLine));
                    painter.drawRect(box);
                }
            }
            }
            if (isSelected) {
                painter.setPen(QPen(QColor(0xd9, 0x30, 0x25), 0));
                // Otherwise the frame would be filled with whatever brush the painter holds.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box.adjusted(-1, -1, 1, 1));
                painter.fillRect(handleOf(box), QColor(0xd9, 0x30, 0x25));
            }
        }
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPointF at = bodyPoint(event->position());
    const int selectedBand = design_.band(), selectedItem = design_.item();
    // Tested before hit(), because the handle reaches beyond the item and a press there could
    // otherwise select something else.
    const bool onHandle =
        selectedItem >= 0 &&
        handleOf(pixelBox(design_.boxOf(selectedBand, selectedItem))).contains(event->position());
    const auto tops = design_.bandTops();
    // Only the selected band's lower edge can be dragged, within 1 mm either way: for a band from
    // 8 to 16, a press between 15 and 17. Another band has to be selected first.
    const bool onBandEdge =
        !onHandle && selectedBand >= 0 &&
        std::abs(at.y() - tops[selectedBand] - design_.layout().bands[selectedBand].height) < 1;
    if (!onHandle && !onBandEdge) {
        const auto [band, item] = design_.hit(at);
        design_.select(band, item);
    }
    // hit() may have changed the selection by now, so the design is asked again whether an item is
    // selected.
    drag_ = onHandle              ? Drag::Resizes
            : onBandEdge          ? Drag::Band
            : design_.item() >= 0 ? Drag::Moves
                                  : Drag::None;
    dragFrom_ = at;
    // Moves are computed from this copy, so that rounding to the grid does not add up from one
    // mouse event to the next.
    beforeDrag_ = design_.layout();
    onChanged();
    update();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton))
        return;
    // The whole distance since the press, not since the last event. An item at x = 2 dragged by
    // 3.3 goes to 5.3, which snaps to 5.5.
    const QPointF by = bodyPoint(event->position()) - dragFrom_;
    const int band = design_.band(), item = design_.item();
    // Refers to the copy, which stays put while undo() and the change below replace the design's
    // layout.
    const paper::Band& was = beforeDrag_.bands[band];
    // Each step of a drag replaces the last, so that one undo takes back the whole drag.
    if (design_.layout() != beforeDrag_)
        design_.undo();
    design_.select(band, item);
    // A dragged band keeps at least 1 mm.
    if (drag_ == Drag::Band)
        design_.changeBand([&](paper::Band& b) { b.height = std::max(1.0, snapped(was.height + by.y())); });
    else
        design_.changeItem([&](paper::Item& moved) {
            // Position and size are clamped at 0 on the left and top only; an item may reach past
            // the right or lower edge of its band.
            const QRectF at = was.items[item].at;
            if (drag_ == Drag::Moves)
                moved.at.moveTopLeft(
                    {std::max(0.0, snapped(at.x() + by.x())), std::max(0.0, snapped(at.y() + by.y()))});
            else
                moved.at.setSize({std::max(0.0, snapped(at.width() + by.x())),
                                  std::max(0.0, snapped(at.height() + by.y()))});
        });
    onChanged();
    update();
    updateGeometry();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    drag_ = Drag::None;
}

void DesignCanvas::moveBy(QPointF millimetres)
{
    design_.changeItem([&](paper::Item& moved) {
        moved.at.translate(millimetres);
        // Clamped after the move, so an item 0.3 from the left stops at 0 when moved by 0.5.
        // Nothing is snapped here: an item off the grid stays off it by the same amount until it
        // meets the edge.
        moved.at.moveTopLeft({std::max(0.0, moved.at.x()), std::max(0.0, moved.at.y())});
    });
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    const double step = event->modifiers() & Qt::ShiftModifier ? 5 : 0.5;
    switch (event->key()) {
    case Qt::Key_Delete:
        design_.deleteItem();
        break;
    case Qt::Key_Left:
        moveBy({-step, 0});
        break;
    case Qt::Key_Right:
        moveBy({step, 0});
        break;
    case Qt::Key_Up:
        moveBy({0, -step});
        break;
    case Qt::Key_Down:
        moveBy({0, step});
        break;
    default:
        // Passed on so that the parent can use the key; returning here skips onChanged for keys
        // that alter nothing.
        QWidget::keyPressEvent(event);
        return;
    }
    onChanged();
    update();
}

} // namespace tarvo::adjust
