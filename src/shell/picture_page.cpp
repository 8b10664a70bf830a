/*
 * Paints one page of the picture menu and fills it with child buttons. The page itself paints the
 * background, the bar, the lanes and the arrows, while each clickable box is an `Area` that paints
 * itself over them through a `Look`, a function chosen when the area is made. Boxes are kept in
 * canvas units, and `canvasToWidget()` alone turns them into pixels, both for painting the page
 * and for placing the areas on every resize. The arrows and the buttons take their boxes from the
 * same `nodeBoxes()`, so they meet at any size.
 */
#include "shell/picture_page.h"

#include "shell/picture_charts.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvo {
namespace {

// Every length in this file is in canvas units, which are pixels at the design size.
constexpr QSize canvas{800, 497};
constexpr double barHeight = 50;
constexpr QRectF chartArea{16, 60, 768, 428};
constexpr double laneCaptionWidth = 30;

namespace colour {
constexpr QColor slate{0x2f, 0x4b, 0x6e};
constexpr QColor night{0x22, 0x38, 0x55};
constexpr QColor dusk{0x45, 0x68, 0x93};
constexpr QColor sea{0x4f, 0x86, 0xc0};
constexpr QColor mist{0xcf, 0xe0, 0xf2};
constexpr QColor outline{0xa9, 0xb9, 0xcd};
constexpr QColor lane{0xe8, 0xee, 0xf5};
constexpr QColor paper{0xf8, 0xf9, 0xfb};
constexpr QColor amber{0xf2, 0xb8, 0x43};
constexpr QColor cream{0xff, 0xf6, 0xdf};
constexpr QColor white{0xff, 0xff, 0xff};
} // namespace colour

// Loads the drawing from the resources on each call and stretches it to fill `box`, so callers
// choose the proportions.
void drawPicture(QPainter& painter, const QString& name, const QRectF& box)
{
    QSvgRenderer(":/menu/" + name + ".svg").render(&painter, box);
}

// The pixel size is subject to the painter's transform, so text scales with the canvas. Text too
// long for its box runs past it instead of being cut off. The font and pen stay set on the painter
// afterwards.
void drawText(QPainter& painter, const QString& text, const QRectF& box, int size, const QColor& colour,
              Qt::Alignment alignment = Qt::AlignCenter)
{
    QFont font = painter.font();
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, alignment | Qt::TextDontClip, text);
}

void drawPlate(QPainter& painter, const QRectF& box, const QColor& fill, const QPen& border = Qt::NoPen)
{
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 7, 7);
}

/// A picture above its caption, as large as the box allows.
void drawCaptioned(QPainter& painter, const QString& picture, const QString& caption, const QRectF& box)
{
    // Picture and caption share the height: a box 92 high has a margin of 6.4, a picture of 54.3
    // and 24.8 left for the caption, above a second margin. The larger type goes to the home
    // page's cards, 132 high; chart nodes are at most 92 high.
    const double margin = box.height() * 0.07;
    const double side = box.height() * 0.59;
    const QRectF above(box.center().x() - side / 2, box.top() + margin, side, side);
    drawPicture(painter, picture, above);
    drawText(painter, caption, box.adjusted(0, margin + side, 0, -margin), box.height() > 100 ? 18 : 14,
             colour::night);
}

// The looks of the areas.

auto card(const QString& picture, Qt::PenStyle border = Qt::SolidLine)
{
    // Captures by value, because the area keeps the look long after this call has returned.
    return [=](QPainter& painter, const QRectF& box, const QString& caption, bool lit) {
        // The plate is drawn one unit inside the box, since half of a 2 wide border falls outside
        // the plate and would be cut off at the widget's edge.
        drawPlate(painter, box.adjusted(1, 1, -1, -1), lit ? colour::cream : colour::white,
                  lit ? QPen(colour::amber, 2, border) : QPen(colour::outline, 1.2, border));
        drawCaptioned(painter, picture, caption, box);
    };
}

auto tab(bool current)
{
    return [=](QPainter& painter, const QRectF& box, const QString& caption, bool lit) {
        // The plate's lower corners fall outside the area, so that the tab joins the page below.
        const QRectF plate = box.adjusted(0, 0, 0, 10);
        // The current tab is filled with the colour of the page below, or cream while lit. Another
        // tab has a plate only while lit; otherwise its caption stands on the bare bar.
        if (current || lit)
            drawPlate(painter, plate, !current ? colour::dusk : lit ? colour::cream : colour::paper);
        drawText(painter, caption, box, 15, current ? colour::night : colour::white);
    };
}

auto barButton(const QString& picture)
{
    return [=](QPainter& painter, const QRectF& box, const QString& caption, bool lit) {
        if (lit)
            drawPlate(painter, box, colour::dusk);
        // The icon ends 27 from the left edge and the caption starts at 32, so the two never
        // touch.
        drawPicture(painter, picture, {box.left() + 9, box.center().y() - 9, 18, 18});
        drawText(painter, caption, box.adjusted(32, 0, 0, 0), 14, colour::white, Qt::AlignVCenter);
    };
}

// The flow chart.

QRectF laneBox(const Chart& chart, std::size_t row)
{
    // The lanes share the chart area evenly, so four lanes are 107 high each. The chart needs at
    // least one lane for this division; callers only ask for rows that exist.
    const double height = chartArea.height() / static_cast<double>(chart.lanes.size());
    return {chartArea.left(), chartArea.top() + static_cast<double>(row) * height, chartArea.width(), height};
}

/// Where each node lies, by its name.
std::map<QString, QRectF> nodeBoxes(const Chart& chart)
{
    // The name is the key, so it must be unique within a chart: a second node of the same name
    // would replace the box of the first.
    std::map<QString, QRectF> boxes;
    for (std::size_t row = 0; row < chart.lanes.size(); ++row) {
        const QRectF lane = laneBox(chart, row).adjusted(laneCaptionWidth, 0, 0, 0);
        // At least 36 units stay free between the boxes of neighbouring lanes, which leaves room
        // for arrows to turn. Four lanes of 107 give boxes 71 high; lanes higher than 128 no
        // longer make them grow.
        QRectF box(0, 0, 120, std::min(lane.height() - 36, 92.0));
        for (const ChartNode& node : chart.lanes[row].nodes) {
            // Columns count from 0 and boxes are centred in them. With six columns over the 738
            // units beside the caption, each is 123 wide, so column 0 is centred 61.5 from the
            // lane's left edge.
            box.moveCenter(
                {lane.left() + (node.column + 0.5) * lane.width() / chart.columns, lane.center().y()});
            boxes[node.name] = box;
        }
    }
    return boxes;
}

/// The corners of an arrow: straight across within a lane, otherwise down, across and down.
QPolygonF route(const QRectF& from, const QRectF& to)
{
    // Boxes in one lane have the same top, so this holds for neighbours in a lane and fails for a
    // box in the lane below. An arrow to a lane above would also be taken for a level one.
    if (to.top() < from.bottom()) {
        const double y = from.center().y();
        return to.left() > from.left() ? QPolygonF({{from.right(), y}, {to.left(), y}})
                                       : QPolygonF({{from.left(), y}, {to.right(), y}});
    }
    const QPointF start(from.center().x(), from.bottom());
    const QPointF end(to.center().x(), to.top());
    // All boxes of a chart are equally high and centred in their lanes, so the middle of the gap
    // is the lane border, whatever the columns.
    const double turn = (start.y() + end.y()) / 2;
    return QPolygonF({start, {start.x(), turn}, {end.x(), turn}, end});
}

/// Strokes all shafts as one path, so that a stretch shared by several is no heavier than the rest.
void drawArrows(QPainter& painter, const std::vector<QPolygonF>& routes)
{
    QPainterPath shafts;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::sea);
    for (QPolygonF corners : routes) {
        // The tip is taken off first, so that the last remaining corner gives the direction of the
        // final stretch. That stretch must have a length, or there is no direction to point in.
        const QPointF tip = corners.takeLast();
        const QLineF heading = QLineF(corners.last(), tip).unitVector();
        // The head is 9 long and 10 wide. The shaft ends at its base rather than its tip, which
        // keeps the square end of the line from blunting the point.
        const QPointF base = tip - 9 * QPointF(heading.dx(), heading.dy());
        const QPointF wing = 5 * QPointF(-heading.dy(), heading.dx());
        painter.drawPolygon(QPolygonF({tip, base + wing, base - wing}));
        shafts.addPolygon(corners << base);
    }
    const QPainterPathStroker stroker(QPen(colour::sea, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    // The stroke has become an outline here, filled by the brush set above; the pen must still be
    // off.
    painter.drawPath(stroker.createStroke(shafts).simplified());
}

void drawLane(QPainter& painter, const QString& caption, const QRectF& box)
{
    drawPlate(painter, box, colour::lane);
    const QRectF head(box.topLeft(), QSizeF(laneCaptionWidth, box.height()));
    drawPlate(painter, head, colour::mist);
    // Splitting at the empty string yields the single characters, with an empty part at either end
    // that has to be skipped. Joined by line breaks, they stand one below another.
    const QString upright = caption.split(QString(), Qt::SkipEmptyParts).join('\n');
    drawText(painter, upright, head, 13, colour::slate);
}

/// Everything of a function page but its buttons. `whole` is the widget, which may exceed the canvas.
void drawChart(QPainter& painter, const Chart& chart, const QRectF& whole)
{
    painter.fillRect(QRectF(whole.left(), 0, whole.width(), barHeight), colour::slate);

    // `at()` throws for an unknown name, so every name in a flow must belong to a node of the same
    // chart.
    const auto boxes = nodeBoxes(chart);
    for (std::size_t row = 0; row < chart.lanes.size(); ++row) {
        // Leaves 8 units between two lane plates, in the middle of which the arrows turn. The
        // arrows come after all lanes, or the plates would cover them.
        drawLane(painter, chart.lanes[row].caption, laneBox(chart, row).adjusted(0, 4, 0, -4));
        for (const ChartNode& node : chart.lanes[row].nodes)
            if (node.kind == ChartNode::Kind::Decoration)
                drawCaptioned(painter, node.name, node.caption, boxes.at(node.name));
    }
    std::vector<QPolygonF> routes;
    for (const ChartFlow& flow : chart.flows)
        for (const QString& from : flow.from)
            for (const QString& to : flow.to)
                routes.push_back(route(boxes.at(from), boxes.at(to)));
    drawArrows(painter, routes);
}

/// Everything of the home page but its buttons.
void drawHome(QPainter& painter, const QRectF& whole)
{
    constexpr double horizon = 250;
    // Reaches one unit under the sea painted next, so that no seam shows at the horizon when
    // scaling puts it between two pixels.
    painter.fillRect(QRectF(whole.left(), 0, whole.width(), horizon + 1), colour::slate);
    painter.fillRect(QRectF(whole.left(), horizon, whole.width(), 50), colour::sea);
    drawPicture(painter, "ship", {416, horizon - 170, 360, 200});

    drawText(painter, "進口貿易管理系統", {40, 100, 360, 60}, 42, colour::white, Qt::AlignVCenter);
    painter.fillRect(QRectF(42, 170, 56, 3), colour::amber);
    drawText(painter, "詢價・採購・開狀・進貨・沖帳・成本", {41, 184, 360, 26}, 16, colour::mist,
             Qt::AlignVCenter);
}

} // namespace

/// A button that keeps a box on the canvas and paints in canvas units.
class PicturePage::Area : public QAbstractButton {
public:
    Area(const QRectF& box, Look look, QWidget* page)
        : QAbstractButton(page), box_(box), look_(std::move(look))
    {
        // Makes Qt repaint the area when the mouse enters or leaves, without which `lit` would lag
        // behind.
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus); // The keyboard stays with the screens in front of the page.
    }

    void place(const QTransform& canvasToPage)
    {
        canvasToPage_ = canvasToPage;
        // Rounds outwards to whole pixels, so nothing of the box is cut off: at scale 1.25 the
        // home button's 90 by 40 pixels from 17.5 become 91 by 41 from 17.
        setGeometry(canvasToPage.mapRect(box_).toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to that of the page before the page's transform is combined with it, so
        // that `box_` can be painted where it lies on the canvas.
        painter.translate(-pos());
        painter.setTransform(canvasToPage_, true);
        if (!isEnabled())
            painter.setOpacity(0.4);
        look_(painter, box_, text(), isEnabled() && underMouse());
    }

private:
    QRectF box_;
    Look look_;
    QTransform canvasToPage_;
};

// Page 0 has no chart; a number beyond the charts makes `at()` throw. `chart_` points into the
// shared list, which `addTabs()` relies on to recognise the current tab by address.
PicturePage::PicturePage(int page, PictureActions actions, QWidget* parent)
    : QWidget(parent), chart_(page == 0 ? nullptr : &pictureCharts().at(static_cast<std::size_t>(page - 1)))
{
    setObjectName(chart_ ? QString("fmenu%1").arg(page) : "fmenu");
    // Holds because `paintEvent()` starts by filling the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);

    addTabs(actions);
    addArea("exit", "結束系統作業", {660, 14, 126, 32}, barButton("exit"), actions.exit);
    if (chart_) {
        addArea("home", "首頁", {14, 14, 72, 32}, barButton("home"), std::bind_front(actions.showPage, 0));
        addFunctions(actions);
    }
}

QSize PicturePage::sizeHint() const
{
    return canvas;
}

void PicturePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour::paper);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(canvasToWidget());
    // The widget in canvas units, for bars that reach its edges: at 1000 by 497 pixels the scale
    // is 1 and this runs from -100 to 900.
    const QRectF whole = painter.transform().inverted().mapRect(QRectF(rect()));
    if (chart_)
        drawChart(painter, *chart_, whole);
    else
        drawHome(painter, whole);
}

// The constructor leaves the areas unplaced; they get their first geometry here, as Qt sends a
// resize event before a widget is first shown.
void PicturePage::resizeEvent(QResizeEvent*)
{
    for (Area* area : areas_)
        area->place(canvasToWidget());
}

PicturePage::Area* PicturePage::addArea(const QString& name, const QString& caption, const QRectF& box,
                                        Look look, std::function<void()> action)
{
    // The page owns the area as its parent; `areas_` merely lists it for placing.
    Area* area = areas_.emplace_back(new Area(box, std::move(look), this));
    area->setObjectName(name);
    area->setText(caption);
    // An area without an action takes no clicks and keeps the usual cursor, yet still lights up
    // under the mouse, as the steps do.
    if (action) {
        area->setCursor(Qt::PointingHandCursor);
        connect(area, &QAbstractButton::clicked, this, std::move(action));
    }
    return area;
}

/// The tabs lie in the bar of a function page; on the home page they are large cards.
void PicturePage::addTabs(const PictureActions& actions)
{
    // Five tabs of 102 with gaps of 4 end at 634, clear of the exit button at 660. Five cards of
    // 132 with gaps of 15 end at 760, which leaves 40 on either side.
    QRectF box = chart_ ? QRectF(108, 10, 102, barHeight - 10) : QRectF(40, 332, 132, 132);
    const double gap = chart_ ? 4 : 15;
    int page = 1;
    for (const Chart& chart : pictureCharts()) {
        // The two looks are closures of different types, so both are converted to `Look` for the
        // conditional to compile.
        addArea(QString("tab%1").arg(page), chart.title, box,
                chart_ ? Look(tab(&chart == chart_)) : Look(card(chart.picture)),
                std::bind_front(actions.showPage, page));
        box.translate(box.width() + gap, 0);
        ++page;
    }
}

void PicturePage::addFunctions(const PictureActions& actions)
{
    const auto boxes = nodeBoxes(*chart_);
    for (const ChartLane& lane : chart_->lanes) {
        // Decorations get no area, since `drawChart()` paints them. `isBuilt` is asked for
        // functions only, and if it is unset, all of them can be opened.
        for (const auto& [name, caption, column, kind] : lane.nodes) {
            if (kind == ChartNode::Kind::Function && actions.isBuilt && !actions.isBuilt(name))
                addArea(name, caption, boxes.at(name), card(name), nullptr)->setEnabled(false);
            else if (kind == ChartNode::Kind::Function)
                addArea(name, caption, boxes.at(name), card(name), std::bind_front(actions.open, name));
            else if (kind == ChartNode::Kind::Step)
                addArea(name, caption, boxes.at(name), card(name, Qt::DashLine), nullptr);
        }
    }
}

/// The canvas is centred across and hangs from the top, where the bar belongs.
QTransform PicturePage::canvasToWidget() const
{
    // The smaller ratio makes the whole canvas fit: 1000 by 700 pixels give 1.25 by width, with
    // the spare height left at the bottom.
    const double scale = std::min(double(width()) / canvas.width(), double(height()) / canvas.height());
    return {scale, 0, 0, scale, std::round((width() - scale * canvas.width()) / 2), 0};
}

} // namespace tarvo
