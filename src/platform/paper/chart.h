#pragma once

#include "platform/paper/printout.h"
#include "platform/tables/row.h"

namespace tarvo::paper {

struct Chart {
    /// Each flat kind is followed by its solid one.
    enum Kind {
        Area = 1,
        SolidArea,
        Bar,
        SolidBar,
        Column,
        SolidColumn,
        Pie,
        SolidPie,
        Line,
        SolidLine,
        Segment
    };

    struct Point {
        QString category;
        Decimal value;
    };

    Kind kind;
    QString caption;
    std::vector<Point> points;
};

/// The chart of a ranking: one point for each row, its value rounded to a whole number.
Chart Gengraph(const Rows& rows, const QString& caption, const Field& category,
               const FieldOf<Decimal>& series, Chart::Kind kind);

/// Draws the chart with its labels and its legend.
void drawChart(Page& page, const Chart& chart, const QRectF& area);

} // namespace tarvo::paper
