#include "platform/paper/chart.h"

#include "platform/paper/typesetter.h"

#include <QColor>
#include <QLocale>

#include <cmath>
#include <numbers>

namespace tarvo::paper {
namespace {

constexpr QRgb palette[] = {0xff4e79a7, 0xfff28e2b, 0xff59a14f, 0xffe15759, 0xff76b7b2,
                            0xffedc948, 0xffb07aa1, 0xff9c755f, 0xffff9da7, 0xff8c8c8c};
constexpr QRgb ink = 0xff303030;
constexpr QRgb gridColour = 0xffc8c8c8;
constexpr double labelHeight = 4;

QRgb shade(QRgb colour, int darkness)
{
    return QColor(colour).darker(darkness).rgb();
}

QString figure(double value)
{
    return QLocale(QLocale::English).toString(value, 'f', 0);
}

/// A round step that covers `span` in about five.
double stepFor(double span)
{
    const double power = std::pow(10, std::floor(std::log10(std::max(span / 5, 1.0))));
    for (const double factor : {1, 2, 5})
        if (span / (factor * power) <= 6)
            return factor * power;
    return 10 * power;
}

class Plotter {
public:
    Plotter(Page& page, const Chart& chart, const QRectF& area) : page_(page), chart_(chart), area_(area)
    {
        for (const Chart::Point& point : chart.points)
            values_.push_back(point.value.toDouble());
    }

    void draw()
    {
        if (chart_.kind == Chart::Pie || chart_.kind == Chart::SolidPie)
            return drawPie();
        legend({area_.center().x() - 12, area_.bottom() - labelHeight, 40, labelHeight}, palette[0],
               chart_.caption);
        drawAxes();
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
    int count() const { return int(values_.size()); }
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
        const Font font{mingFace, std::min(8.0, std::floor(box.height() / millimetresPerPoint))};
        page_.texts.push_back({box, words, typesetter_.fitted(words, font, box.width()), align});
    }

    void legend(const QRectF& box, QRgb colour, const QString& words)
    {
        const double side = std::min(3.0, box.height() * 0.75);
        fill(QRectF(box.left(), box.center().y() - side / 2, side, side), colour);
        write(box.adjusted(4.5, 0, 0, 0), words, Align::Left);
    }

    /// `place` counts categories, so that the middle of the first is 0.5.
    QPointF at(double place, double value) const
    {
        const double along = place / std::max(count(), 1), up = (value - lowest_) / (highest_ - lowest_);
        return isHorizontal()
                   ? QPointF(plot_.left() + up * plot_.width(), plot_.top() + along * plot_.height())
                   : QPointF(plot_.left() + along * plot_.width(), plot_.bottom() - up * plot_.height());
    }

    QPointF top(int i) const { return at(i + 0.5, values_[i]); }
    double slot() const { return (isHorizontal() ? plot_.height() : plot_.width()) / std::max(count(), 1); }

    /// The face that an edge sweeps on its way into the depth.
    void extrude(QPointF from, QPointF to, QRgb colour)
    {
        fill(QPolygonF({from, to, to + depth_, from + depth_}), colour);
    }

    void drawAxes()
    {
        for (const double value : values_) {
            lowest_ = std::min(lowest_, value);
            highest_ = std::max(highest_, value);
        }
        const double step = stepFor(highest_ - lowest_);
        lowest_ = std::floor(lowest_ / step) * step;
        highest_ = std::ceil(highest_ / step) * step;
        plot_ = area_.adjusted(isHorizontal() ? 32 : 22, 10, isHorizontal() ? -24 : -6, -4 * labelHeight);
        const double deep = isSolid() ? std::min(4.0, slot() * 0.3) : 0;
        depth_ = {deep, -deep * 0.75};

        for (double value = lowest_; value < highest_ + step / 2; value += step) {
            const QPointF start = at(0, value), end = at(std::max(count(), 1), value);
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

    void labelPoint(int i)
    {
        const QPointF foot = at(i + 0.5, lowest_), tip = at(i + 0.5, std::max(values_[i], 0.0)) + depth_;
        if (isHorizontal()) {
            const double height = std::min(labelHeight, slot());
            write({area_.left(), foot.y() - height / 2, 30.5, height}, chart_.points[i].category,
                  Align::Right);
            write({tip.x() + 1, tip.y() - height / 2, 20, height}, figure(values_[i]), Align::Left);
            return;
        }
        // Crowded categories take turns on two lines.
        const bool alternates = slot() < 18;
        const double width = slot() * (alternates ? 1.9 : 0.95);
        write(
            {foot.x() - width / 2, foot.y() + 1 + (alternates ? i % 2 * labelHeight : 0), width, labelHeight},
            chart_.points[i].category, Align::Centre);
        write({tip.x() - slot() / 2, tip.y() - labelHeight - 1, slot(), labelHeight}, figure(values_[i]),
              Align::Centre);
    }

    void drawArea()
    {
        if (values_.empty())
            return;
        QPolygonF outline({at(0, 0), at(0, values_.front())});
        for (int i = 0; i < count(); ++i)
            outline << top(i);
        outline << at(count(), values_.back()) << at(count(), 0);
        for (qsizetype i = 1; isSolid() && i + 1 < outline.size(); ++i)
            extrude(outline[i], outline[i + 1], shade(palette[0], i + 2 == outline.size() ? 140 : 75));
        fill(outline, palette[0]);
    }

    void drawBars()
    {
        for (int i = 0; i < count(); ++i) {
            const QRectF bar = QRectF(at(i + 0.22, 0), at(i + 0.78, values_[i])).normalized();
            if (isSolid()) {
                extrude(bar.topLeft(), bar.topRight(), shade(palette[0], 75));
                extrude(bar.topRight(), bar.bottomRight(), shade(palette[0], 140));
            }
            fill(bar, palette[0]);
        }
    }

    void stroke(QPointF from, QPointF to)
    {
        const QLineF normal = QLineF(from, to).normalVector();
        const QPointF side = from == to ? QPointF() : (normal.p2() - from) / normal.length() * 0.3;
        page_.shapes.push_back({QPolygonF({from + side, to + side, to - side, from - side}), 0, palette[0]});
    }

    void drawLines()
    {
        for (int i = 0; i < count(); ++i) {
            if (chart_.kind == Chart::Segment)
                stroke(at(i + 0.5, 0), top(i));
            else if (i > 0 && isSolid())
                extrude(top(i - 1), top(i), palette[0]);
            else if (i > 0)
                stroke(top(i - 1), top(i));
            if (isSolid())
                line(at(i + 0.5, 0), top(i), gridColour);
        }
        for (int i = 0; i < count(); ++i)
            fill(QRectF(top(i) - QPointF(0.9, 0.9), QSizeF(1.8, 1.8)), palette[0]);
    }

    /// Only what is above 0 has a share; the legend names every point.
    void drawPie()
    {
        constexpr double legendWidth = 70, turn = 2 * std::numbers::pi;
        double total = 0;
        for (const double value : values_)
            total += std::max(value, 0.0);
        const QRectF room = area_.adjusted(10, 10, -legendWidth - 10, -10);
        const double flatness = isSolid() ? 0.55 : 1,
                     radius = std::min(room.width(), room.height() / flatness * 0.9) / 2;
        const QPointF thickness(0, isSolid() ? radius * 0.14 : 0), centre = room.center() - thickness / 2;
        const auto rim = [&](double share, double reach = 1) {
            return centre +
                   QPointF(std::sin(share * turn), -std::cos(share * turn) * flatness) * radius * reach;
        };
        const auto arc = [&](double from, double to) {
            QPolygonF points;
            const int steps = int((to - from) * 120) + 1;
            for (int step = 0; step <= steps; ++step)
                points << rim(from + (to - from) * step / steps);
            return points;
        };

        const double pitch = std::min(6.0, area_.height() / (count() + 1));
        QRectF entry(area_.right() - legendWidth, area_.center().y() - pitch * (count() + 1) / 2, legendWidth,
                     pitch);
        write(entry, chart_.caption, Align::Left);
        double from = 0;
        for (int i = 0; i < count(); ++i) {
            const double share = total > 0 ? std::max(values_[i], 0.0) / total : 0, to = from + share;
            const QRgb colour =
                shade(palette[i % std::size(palette)], 100 + i / int(std::size(palette)) % 3 * 25);
            // Only the near half of the rim can be seen.
            if (const double start = std::max(from, 0.25), end = std::min(to, 0.75);
                isSolid() && start < end) {
                QPolygonF wall = arc(start, end), lower = wall.translated(thickness);
                std::ranges::reverse(lower);
                fill(wall << lower, shade(colour, 140));
            }
            if (share > 0)
                fill(arc(from, to) << centre, colour);
            const QString percent = QString::number(share * 100, 'f', 1) + u'%';
            if (share >= 0.03)
                write({rim((from + to) / 2, 0.72) - QPointF(7, 2), QSizeF(14, labelHeight)}, percent,
                      Align::Centre);
            entry.translate(0, pitch);
            legend(entry, colour, chart_.points[i].category + "  " + figure(values_[i]) + "  " + percent);
            from = to;
        }
    }

    Page& page_;
    const Chart& chart_;
    QRectF area_;
    Typesetter typesetter_;
    std::vector<double> values_;
    QRectF plot_;
    QPointF depth_; ///< From a solid's front to its back.
    double lowest_ = 0;
    double highest_ = 1;
};

} // namespace

Chart Gengraph(const Rows& rows, const QString& caption, const Field& category,
               const FieldOf<Decimal>& series, Chart::Kind kind)
{
    Chart chart{kind, caption};
    for (const Row& row : rows)
        chart.points.push_back({row.value(category).toString(), row[series].rounded(0)});
    return chart;
}

void drawChart(Page& page, const Chart& chart, const QRectF& area)
{
    Plotter(page, chart, area).draw();
}

} // namespace tarvo::paper
