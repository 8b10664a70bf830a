#pragma once

#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace tarvo::paper {

inline constexpr auto mingFace = "新細明體";
inline constexpr auto kaiFace = "標楷體";
inline constexpr double millimetresPerPoint = 25.4 / 72;

struct Font {
    QString face;
    double size = 0;
    bool isBold = false;
    bool isItalic = false;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { Left, Centre, Right };

/// One line of text, in the middle of its box's height.
struct Text {
    QRectF box;
    QString words;
    Font font;
    Align align = Align::Left;
    bool isNumber = false;
};

/// A line through points, or, with a fill, an area. Transparent is no colour.
struct Shape {
    QPolygonF points;
    QRgb stroke = qRgb(0, 0, 0);
    QRgb fill = 0;
};

/// Texts lie above shapes. Both are in millimetres from the paper's corner.
struct Page {
    std::vector<Shape> shapes;
    std::vector<Text> texts;
};

/// Pages to print, counted from 1; a 0 at either end means all.
struct PageRange {
    int first = 0;
    int last = 0;
};

/// A report that has been laid out. Every output is made from this, and it holds nothing that runs.
struct Printout {
    QSizeF paper;
    QString printer; ///< The layout's stored printer settings.
    bool isLabels = false;
    std::vector<Page> pages;

    /// The positions in `pages` of those in the range that exist.
    std::vector<int> select(PageRange range) const;
};

/// The number stored under `key` in stored printer settings; 0 when there is none.
int storedSetting(const QString& printer, const QString& key);

/// Told how far a long run has come. It cancels the run by throwing.
using Progress = std::function<void(int done, int total)>;

/// Draws a page with the painter's unit as one millimetre.
void paint(QPainter& painter, const Page& page);

/// A page's texts as they are read: line by line, each from left to right.
std::vector<std::vector<const Text*>> linesOf(const Page& page);

} // namespace tarvo::paper
