#pragma once

#include <QString>

#include <vector>

namespace tarvo {

/// One picture of a flow chart.
struct ChartNode {
    enum class Kind {
        Function,   ///< Opens the screen of its name.
        Step,       ///< Happens outside the system: highlights, but opens nothing.
        Decoration, ///< Ignores the mouse.
    };

    QString name; ///< Also names its drawing in `:/menu`.
    QString caption;
    double column; ///< From 0; a half lies between two columns.
    Kind kind = Kind::Function;
};

/// One stage of the business: a captioned row of pictures.
struct ChartLane {
    QString caption;
    std::vector<ChartNode> nodes;
};

/// Arrows from each node of `from` to each node of `to`, which lies beside it or in the next lane.
/// Arrows into the next lane turn on the border between the lanes, and so merge into one line there.
struct ChartFlow {
    std::vector<QString> from;
    std::vector<QString> to;
};

/// The content of one function page of the picture menu.
struct Chart {
    QString title;   ///< The caption of its tab.
    QString picture; ///< Stands for it on the home page.
    int columns;
    std::vector<ChartLane> lanes;
    std::vector<ChartFlow> flows;
};

/// The charts of pages 1 to 5, in that order.
const std::vector<Chart>& pictureCharts();

} // namespace tarvo
