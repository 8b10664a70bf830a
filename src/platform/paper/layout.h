#pragma once

#include "platform/paper/printout.h"

#include <QMarginsF>

/// Report layouts, as docs/layouts.md describes them. Lengths are millimetres, font sizes points.
namespace tarvo::paper {

struct Item {
    enum Kind { Text, Value, Line, Box, Chart, Barcode };

    Kind kind = Text;
    QRectF at; ///< From its band's corner. A line runs from the top left to the bottom right.

    /// For a Text, words with "{expression}" in them; for a Value or a Barcode, an expression.
    QString content;
    QString mask;
    QString when; ///< It is printed only while this expression holds, if there is one.
    QString type; ///< For a Chart, an expression for its kind; its content gives its data.

    Font font = {};                  ///< A blank face or a size of 0 is the layout's.
    std::optional<Align> align = {}; ///< By default numbers stand right and all else left.
    bool wraps = false;              ///< It grows downwards; otherwise a long text is set smaller.
    bool hidesZero = false;

    friend bool operator==(const Item&, const Item&) = default;
};

struct Band {
    /// In the order in which they come down a page.
    enum Kind { Page, Title, Columns, Group, Detail, GroupTotal, Total, Footer };

    Kind kind = Detail;
    double height = 5;
    std::vector<Item> items = {};
    int group = 0; ///< Which of the layout's groups a Group or GroupTotal belongs to, from 0.
    QString when = {};
    QString per = {}; ///< It is printed once for each value that this has among its rows.

    friend bool operator==(const Band&, const Band&) = default;
};

struct Grouping {
    QString by;
    bool startsPage = false;
    bool repeatsHeading = false; ///< On a page where the group goes on, its heading comes again.

    friend bool operator==(const Grouping&, const Grouping&) = default;
};

/// Each row's Detail band is one label, set left to right and then downwards.
struct Labels {
    int across = 1;
    QSizeF size;
    QSizeF gap = {0, 0};

    friend bool operator==(const Labels&, const Labels&) = default;
};

struct Layout {
    QSizeF paper = {210, 297};
    QMarginsF margins = {12, 12, 12, 12};
    Font font = {mingFace, 9};
    std::vector<Grouping> groups; ///< Outermost first.
    std::vector<Band> bands;      ///< Sorted by kind.
    std::optional<Labels> labels;
    int rowsPerPage = 0; ///< 0 for as many as fit.
    QString printer;     ///< Stored printer settings, one KEY=value a line.

    double bodyWidth() const { return paper.width() - margins.left() - margins.right(); }

    /// Throws Error, with the reason, when the text is no layout. The short forms for lists become
    /// ordinary bands.
    static Layout fromJson(const QByteArray& json);

    /// The same, naming the file.
    static Layout read(const QString& path);

    /// Reads back as an equal layout.
    QByteArray toJson() const;

    friend bool operator==(const Layout&, const Layout&) = default;
};

/// The dots per inch that the layout's printer prints across: its stored PRINTQUALITY when that is a
/// resolution, otherwise that of most label printers.
int printerDots(const Layout& layout);

} // namespace tarvo::paper
