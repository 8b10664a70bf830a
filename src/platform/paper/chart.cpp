/*
 * Writes chart data as tab-separated text, reads such text back, and draws it on a page as areas,
 * bars, lines or a pie. Gengraph puts the text into chart template rows, chartOf parses it into
 * points, and drawChart hands those to a Plotter. The Plotter first turns the points into one list
 * of values for each series. Except for a pie, it must then draw the axes before the data, because
 * that step sets the range, the plot rectangle and the depth from which positions are worked out.
 * Shapes are added from back to front.
 */
#include "platform/paper/chart.h"

#include "platform/paper/typesetter.h"
#include "platform/values/text.h"

#include <QColor>
#include <QLocale>

#include <cmath>
#include <numbers>

namespace tarvo::paper {
namespace {

// Series and slices beyond the tenth begin again at the first colour.
constexpr QRgb palette[] = {0xff4e79a7, 0xfff28e2b, 0xff59a14f, 0xffe15759, 0xff76b7b2,
                            0xffedc948, 0xffb07aa1, 0xff9c755f, 0xffff9da7, 0xff8c8c8c};
constexpr QRgb ink = 0xff303030;
constexpr QRgb gridColour = 0xffc8c8c8;
constexpr double labelHeight = 4;

QRgb shade(QRgb colour, int darkness)
{
    // For darker, 100 leaves a colour as it is, more darkens it and less lightens it, so the 75
    // used for upper faces gives a lighter shade.
    return QColor(colour).darker(darkness).rgb();
}

QString figure(double value)
{
    return QLocale(QLocale::English).toString(value, 'f', 0);
}

/// A round step that covers `span` in about five.
double stepFor(double span)
{
    // For a span of 1000 the power is 100: steps of 100 would need ten, steps of 200 need five, so
    // 200 is taken. The floor of 1.0 keeps steps whole, as figure writes no decimals. For 45, the
    // factors 1, 2 and 5 all fail and the step is 10.
    const double power = std::pow(10, std::floor(std::log10(std::max(span / 5, 1.0))));
    for (const double factor : {1, 2, 5})
        if (span / (factor * power) <= 6)
            return factor * power;
    return 10 * power;
}

// Serves for one drawing of one chart. It keeps references to the page and the chart, so both must
// outlive it.
class Plotter {
public:
    Plotter(Page& page, const Chart& chart, const QRectF& area) : page_(page), chart_(chart), area_(area)
    {
        // The larger of the number of captions and the longest point's values, but at least 1, so
        // that series_ has a first element even when the chart is empty.
        std::size_t count = std::max<std::size_t>(chart.series.size(), 1);
        for (const Chart::Point& point : chart.points)
            count = std::max(count, point.values.size());
        for (std::size_t k = 0; k < count; ++k) {
            std::vector<double>& values = series_.emplace_back();
            // A value that a point lacks becomes 0, so every series has one value for each
            // category and can be indexed by either.
            for (const Chart::Point& point : chart.points)
                values.push_back(k < point.values.size() ? point.values[k].toDouble() : 0);
        }
    }

    void draw()
    {
        if (chart_.kind == Chart::Pie || chart_.kind == Chart::SolidPie)
            return drawPie();
        constexpr double legendPitch = 44;
        // Legend entries are spread evenly about the middle: two series stand 22 to the left and
        // 22 to the right of where a single one would.
        for (int k = 0; k < seriesCount(); ++k)
            legend({area_.center().x() - 12 + (k - (seriesCount() - 1) / 2.0) * legendPitch,
                    area_.bottom() - labelHeight, 40, labelHeight},
                   colourOf(k), captionOf(k));
        // Must come before the drawing and the labels, which all place themselves through at.
        drawAxes();
        // These comparisons depend on the order of Chart::Kind: areas first, then bars and
        // columns, then the kinds made of lines.
        if (chart_.kind <= Chart::SolidArea)
            drawArea();
        else if (chart_.kind <= Chart::SolidColumn)
            drawBars();
        else
            drawLines();
        for (int i = 0; i < count(); ++i)
            labelPoint(i);
    }

private:
    int count() const { return int(chart_.points.size()); }
    int seriesCount() const { return int(series_.size()); }
    QRgb colourOf(int k) const { return palette[k % std::size(palette)]; }
    QString captionOf(int k) const { return k < chart_.series.size() ? chart_.series[k] : QString(); }
    // Depends on the solid kinds having even numbers in Chart::Kind.
    bool isSolid() const { return chart_.kind % 2 == 0; }
    bool isHorizontal() const { return chart_.kind == Chart::Bar || chart_.kind == Chart::SolidBar; }

    void fill(const QPolygonF& points, QRgb colour)
    {
        page_.shapes.push_back({points, shade(colour, 160), colour});
    }
    void line(QPointF from, QPointF to, QRgb colour)
    {
        page_.shapes.push_back({QPolygonF({from, to}), colour});
    }

    void write(const QRectF& box, const QString& words, Align align)
    {
        // The size follows from the height of the box, in whole points and at most 8; fitted then
        // takes the width into account.
        const Font font{mingFace, std::min(8.0, std::floor(box.height() / millimetresPerPoint))};
        page_.texts.push_back({box, words, typesetter_.fitted(words, font, box.width()), align});
    }

    void legend(const QRectF& box, QRgb colour, const QString& words)
    {
        const double side = std::min(3.0, box.height() * 0.75);
        fill(QRectF(box.left(), box.center().y() - side / 2, side, side), colour);
        // The words begin 4.5 from the left, clear of the square, which is at most 3 wide.
        write(box.adjusted(4.5, 0, 0, 0), words, Align::Left);
    }

    /// `place` counts categories, so that the middle of the first is 0.5.
    QPointF at(double place, double value) const
    {
        // With four categories, place 0.5 lies an eighth of the way along. The range is never 0,
        // since it starts as 0 to 1 and only widens. Level bars run their categories downwards and
        // their values to the right; otherwise values rise against the page's downward y.
        const double along = place / std::max(count(), 1), up = (value - lowest_) / (highest_ - lowest_);
        return isHorizontal()
                   ? QPointF(plot_.left() + up * plot_.width(), plot_.top() + along * plot_.height())
                   : QPointF(plot_.left() + along * plot_.width(), plot_.bottom() - up * plot_.height());
    }

    QPointF top(int k, int i) const { return at(i + 0.5, series_[k][i]); }
    double slot() const { return (isHorizontal() ? plot_.height() : plot_.width()) / std::max(count(), 1); }

    /// The face that an edge sweeps on its way into the depth.
    void extrude(QPointF from, QPointF to, QRgb colour)
    {
        fill(QPolygonF({from, to, to + depth_, from + depth_}), colour);
    }

    void drawAxes()
    {
        // The range starts from 0 to 1, so the zero line stays within it even when every value is
        // positive or every one negative.
        for (const std::vector<double>& values : series_)
            for (const double value : values) {
                lowest_ = std::min(lowest_, value);
                highest_ = std::max(highest_, value);
            }
        const double step = stepFor(highest_ - lowest_);
        // Both ends move outwards to a whole step: values from -30 to 970 give a step of 200 and
        // an axis from -200 to 1000.
        lowest_ = std::floor(lowest_ / step) * step;
        highest_ = std::ceil(highest_ / step) * step;
        // Leaves room for the categories, figures and legend. It must be set before slot is used
        // for the depth on the next line.
        plot_ = area_.adjusted(isHorizontal() ? 32 : 22, 10, isHorizontal() ? -24 : -6, -4 * labelHeight);
        const double deep = isSolid() ? std::min(4.0, slot() * 0.3) : 0;
        // A negative y points up the page, so the depth goes up and to the right.
        depth_ = {deep, -deep * 0.75};

        // The half step keeps the last line when adding up the steps overshoots the end by a
        // rounding error.
        for (double value = lowest_; value < highest_ + step / 2; value += step) {
            const QPointF start = at(0, value), end = at(std::max(count(), 1), value);
            // The line goes into the depth, along the back and out to the front again; without
            // depth its four points lie on one straight line.
            page_.shapes.push_back({QPolygonF({start, start + depth_, end + depth_, end}), gridColour});
            if (isHorizontal())
                write({end.x() - 12, end.y() + 1, 24, labelHeight}, figure(value), Align::Centre);
            else
                write({area_.left(), start.y() - labelHeight / 2, 20.5, labelHeight}, figure(value),
                      Align::Right);
        }
        line(at(0, 0), at(std::max(count(), 1), 0), ink);
        line(at(0, lowest_), at(0, highest_), ink);
    }

    /// Its category, and its value while there is one series; the axis tells several.
    void labelPoint(int i)
    {
        const bool showsValue = seriesCount() == 1;
        const double value = series_[0][i];
        // A value below 0 has its figure at the zero line. Adding the depth moves the figure clear
        // of the back edge of a solid.
        const QPointF foot = at(i + 0.5, lowest_), tip = at(i + 0.5, std::max(value, 0.0)) + depth_;
        if (isHorizontal()) {
            const double height = std::min(labelHeight, slot());
            write({area_.left(), foot.y() - height / 2, 30.5, height}, chart_.points[i].category,
                  Align::Right);
            if (showsValue)
                write({tip.x() + 1, tip.y() - height / 2, 20, height}, figure(value), Align::Left);
            return;
        }
        // Crowded categories take turns on two lines.
        const bool alternates = slot() < 18;
        // Neighbours on the same line are two slots apart, so a label may be nearly that wide:
        // with slots of 10, labels of 19 have their centres 20 apart.
        const double width = slot() * (alternates ? 1.9 : 0.95);
        write(
            {foot.x() - width / 2, foot.y() + 1 + (alternates ? i % 2 * labelHeight : 0), width, labelHeight},
            chart_.points[i].category, Align::Centre);
        if (showsValue)
            write({tip.x() - slot() / 2, tip.y() - labelHeight - 1, slot(), labelHeight}, figure(value),
                  Align::Centre);
    }

    /// The later series stand behind the earlier ones.
    void drawArea()
    {
        // Without points, front and back below would have no value to give.
        if (count() == 0)
            return;
        for (int k = seriesCount() - 1; k >= 0; --k) {
            const std::vector<double>& values = series_[k];
            // The first and last values are carried level to the edges of the plot, half a slot
            // each, so the area fills its whole width.
            QPolygonF outline({at(0, 0), at(0, values.front())});
            for (int i = 0; i < count(); ++i)
                outline << top(k, i);
            outline << at(count(), values.back()) << at(count(), 0);
            // Starts at index 1 to leave out the left side. The last edge is the right side and
            // gets the dark shade; the edges along the top get the light one.
            for (qsizetype i = 1; isSolid() && i + 1 < outline.size(); ++i)
                extrude(outline[i], outline[i + 1], shade(colourOf(k), i + 2 == outline.size() ? 140 : 75));
            fill(outline, colourOf(k));
        }
    }

    /// The series of a category stand side by side in its slot.
    void drawBars()
    {
        // The series share 0.56 of a slot, with 0.22 free on either side. Two series are 0.28 wide
        // each and begin at 0.22 and 0.50.
        const double width = 0.56 / seriesCount();
        for (int i = 0; i < count(); ++i)
            for (int k = 0; k < seriesCount(); ++k) {
                const double from = i + 0.22 + k * width;
                // The corners come in a different order for upright, level and negative bars;
                // normalized makes top and right mean the same for the faces below.
                const QRectF bar = QRectF(at(from, 0), at(from + width, series_[k][i])).normalized();
                if (isSolid()) {
                    extrude(bar.topLeft(), bar.topRight(), shade(colourOf(k), 75));
                    extrude(bar.topRight(), bar.bottomRight(), shade(colourOf(k), 140));
                }
                // The front goes on last, over the edges of the two side faces.
                fill(bar, colourOf(k));
            }
    }

    void stroke(QPointF from, QPointF to, QRgb colour)
    {
        const QLineF normal = QLineF(from, to).normalVector();
        // Half the stroke's width, at right angles to it, which makes a strip 0.6 wide. Equal ends
        // have no direction, and dividing by their length of 0 has to be avoided.
        const QPointF side = from == to ? QPointF() : (normal.p2() - from) / normal.length() * 0.3;
        page_.shapes.push_back({QPolygonF({from + side, to + side, to - side, from - side}), 0, colour});
    }

    void drawLines()
    {
        for (int k = 0; k < seriesCount(); ++k) {
            for (int i = 0; i < count(); ++i) {
                // A Segment chart draws a separate stroke from zero for each value; the other
                // kinds join a point to the one before, so they begin with the second.
                if (chart_.kind == Chart::Segment)
                    stroke(at(i + 0.5, 0), top(k, i), colourOf(k));
                else if (i > 0 && isSolid())
                    extrude(top(k, i - 1), top(k, i), colourOf(k));
                else if (i > 0)
                    stroke(top(k, i - 1), top(k, i), colourOf(k));
                if (isSolid())
                    line(at(i + 0.5, 0), top(k, i), gridColour);
            }
            // A second pass, so that the markers lie over the strokes that meet in them.
            for (int i = 0; i < count(); ++i)
                fill(QRectF(top(k, i) - QPointF(0.9, 0.9), QSizeF(1.8, 1.8)), colourOf(k));
        }
    }

    /// Of the first series only what is above 0 has a share; the legend names every point.
    void drawPie()
    {
        const std::vector<double>& values = series_.front();
        constexpr double legendWidth = 70, turn = 2 * std::numbers::pi;
        double total = 0;
        for (const double value : values)
            total += std::max(value, 0.0);
        const QRectF room = area_.adjusted(10, 10, -legendWidth - 10, -10);
        // A solid pie is an ellipse 0.55 as high as it is wide, so the height of the room is
        // divided by that before it limits the radius.
        const double flatness = isSolid() ? 0.55 : 1,
                     radius = std::min(room.width(), room.height() / flatness * 0.9) / 2;
        // The centre is raised by half the thickness, so that face and wall together sit in the
        // middle of the room.
        const QPointF thickness(0, isSolid() ? radius * 0.14 : 0), centre = room.center() - thickness / 2;
        // Shares run clockwise from the top: 0 is the top, 0.25 the right and 0.5 the bottom. A
        // reach below 1 gives a point inside the slice.
        const auto rim = [&](double share, double reach = 1) {
            return centre +
                   QPointF(std::sin(share * turn), -std::cos(share * turn) * flatness) * radius * reach;
        };
        const auto arc = [&](double from, double to) {
            QPolygonF points;
            // About 120 steps for a full turn, so a quarter gets 31. The added one keeps a tiny
            // slice from dividing by 0.
            const int steps = int((to - from) * 120) + 1;
            for (int step = 0; step <= steps; ++step)
                points << rim(from + (to - from) * step / steps);
            return points;
        };

        // The legend has one line more than there are points, for the caption. Lines are 6 apart
        // at most and close up to stay within the area: 20 points in a height of 63 stand 3 apart.
        const double pitch = std::min(6.0, area_.height() / (count() + 1));
        QRectF entry(area_.right() - legendWidth, area_.center().y() - pitch * (count() + 1) / 2, legendWidth,
                     pitch);
        write(entry, captionOf(0), Align::Left);
        double from = 0;
        for (int i = 0; i < count(); ++i) {
            // With nothing above 0 the shares are all 0: no slice is drawn, but the legend still
            // is.
            const double share = total > 0 ? std::max(values[i], 0.0) / total : 0, to = from + share;
            // When the palette repeats, its colours get darker: 100 for the first ten points, 125
            // for the next ten, 150 for the ten after, and then 100 again.
            const QRgb colour =
                shade(palette[i % std::size(palette)], 100 + i / int(std::size(palette)) % 3 * 25);
            // Only the near half of the rim can be seen.
            if (const double start = std::max(from, 0.25), end = std::min(to, 0.75);
                isSolid() && start < end) {
                // The upper rim one way and the lower rim back the other way enclose the wall. A
                // slice from 0.1 to 0.4 has a wall from 0.25 to 0.4 only.
                QPolygonF wall = arc(start, end), lower = wall.translated(thickness);
                std::ranges::reverse(lower);
                fill(wall << lower, shade(colour, 140));
            }
            if (share > 0)
                fill(arc(from, to) << centre, colour);
            const QString percent = QString::number(share * 100, 'f', 1) + u'%';
            // Slices under 3 percent are too narrow for a figure; their share stands in the
            // legend.
            if (share >= 0.03)
                write({rim((from + to) / 2, 0.72) - QPointF(7, 2), QSizeF(14, labelHeight)}, percent,
                      Align::Centre);
            entry.translate(0, pitch);
            legend(entry, colour, chart_.points[i].category + "  " + figure(values[i]) + "  " + percent);
            from = to;
        }
    }

    Page& page_;
    const Chart& chart_;
    QRectF area_;
    Typesetter typesetter_;
    std::vector<std::vector<double>> series_; ///< Each series' values, category by category.
    // The rectangle between the axes, unset until drawAxes has run.
    QRectF plot_;
    QPointF depth_; ///< From a solid's front to its back.
    // The ends of the value axis, first widened to the data and then rounded to whole steps by
    // drawAxes.
    double lowest_ = 0;
    double highest_ = 1;
};

/// The chart templates, one row for each kind, with no data yet.
Rows chartTemplates()
{
    Rows templates(Fields{graphno, olegraph});
    for (int kind = Chart::Area; kind <= Chart::Segment; ++kind)
        templates.add().set(graphno, Decimal(kind));
    return templates;
}

} // namespace

Rows Gengraph(const Rows& rows, const QString& caption, const Field& category, const Fields& series, int kind)
{
    // The first line is the heading: a blank cell where the categories stand, then the caption.
    // Tabs within the caption divide it into names for several series.
    QString data = " \t" + caption + "\r\n";
    for (const Row& row : rows) {
        const QString name = row.value(category).toString();
        // Text categories are padded to the width of their field; chartOf takes the blanks off
        // again.
        data += category.type == FieldType::Text ? paddedTo(name, category.width) : name;
        for (const Field& value : series)
            data += u'\t' + row.value(value).as<Decimal>().rounded(0).toString(0);
        data += "\r\n";
    }
    Rows copy = chartTemplates();
    // A kind of 0 keeps a chart row for every kind, and any other number only the matching one, if
    // there is one.
    copy.removeIf([kind](const Row& chart) { return kind != 0 && chart[graphno] != Decimal(kind); });
    for (Row& chart : copy)
        chart.set(olegraph, data);
    return copy;
}

Chart chartOf(Chart::Kind kind, const QString& data)
{
    Chart chart{kind};
    QStringList lines = data.split("\r\n");
    // The heading is taken off before the loop, so that it is not read as a point. Its first cell,
    // above the categories, names no series.
    if (!lines.isEmpty())
        chart.series = lines.takeFirst().split(u'\t').mid(1);
    for (const QString& line : lines) {
        // The text ends with a line break, so splitting leaves an empty last line.
        if (line.isEmpty())
            continue;
        QStringList cells = line.split(u'\t');
        // Taking the category off first leaves only values in cells for the loop below.
        Chart::Point point{withoutTrailingBlanks(cells.takeFirst())};
        // A cell that is not a number counts as 0 and is not skipped, which keeps later values in
        // their own series.
        for (const QString& cell : cells)
            point.values.push_back(Decimal::parse(cell).value_or(Decimal(0)));
        chart.points.push_back(std::move(point));
    }
    return chart;
}

void drawChart(Page& page, const Chart& chart, const QRectF& area)
{
    Plotter(page, chart, area).draw();
}

} // namespace tarvo::paper
