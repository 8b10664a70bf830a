#pragma once

#include "platform/paper/layout.h"

#include <QStringList>

namespace tarvo::paper {

/// The short form of a layout: a heading, columns, groups and totals, without coordinates.
struct HouseStyle {
    struct Column {
        QString heading;
        Item cell;
        double width; ///< In proportion to the others; together they fill the page.
        bool isSummed;
        QString
            once; ///< A figure that repeats on the rows of one document counts once for each value of this.
        /// A sum that is split by this, such as a currency: it stands on lines of its own below the
        /// other sums of a total, one for each value, beside that value.
        QString per = {};
    };

    struct Group {
        QStringList heading;
        QString total;
        QString per;
    };

    std::optional<QString> title;
    QStringList selection;
    std::vector<Column> columns;
    std::vector<Group> groups;
    QString total;
    QString per;
    QString footnote;
};

void addBands(Layout& layout, const HouseStyle& style);

} // namespace tarvo::paper
