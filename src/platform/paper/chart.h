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
        std::vector<Decimal> values; ///< One for each series.
    };

    Kind kind;
    QStringList series; ///< Their captions.
    std::vector<Point> points;
};

/// The fields of the chart templates, one row for each kind: `graphno` the kind and `olegraph`
/// the data that the chart is drawn from, as Gengraph() writes them.
inline const NumberField graphno{"graphno", 2};
inline const MemoField olegraph{"olegraph"};

/// A copy of the templates that keeps the one of `kind`, or every one when `kind` is 0, each
/// holding the data of `rows`: a header line of a blank, a tab and `caption`; then a line for
/// each row, in order, of its `category` as stored (a text as wide as its field) and, for each
/// of `series`, a tab and the value rounded to a whole number. Lines end in CR LF.
Rows Gengraph(const Rows& rows, const QString& caption, const Field& category, const Fields& series,
              int kind);

/// The chart that the data of a template draw.
Chart chartOf(Chart::Kind kind, const QString& data);

/// Draws the chart with its labels and its legend.
void drawChart(Page& page, const Chart& chart, const QRectF& area);

} // namespace tarvo::paper
