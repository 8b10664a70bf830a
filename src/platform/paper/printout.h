#pragma once

#include <QByteArray>
#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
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

/// What lays a print-out's pages out one at a time, each again whenever it is asked for.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual std::size_t size() const = 0;
    /// Throws Error when the page cannot be laid out.
    virtual Page page(std::size_t at) = 0;
};

/// A print-out's pages. They are kept packed, each unpacked only while it is used, when they were
/// given one by one; or they come from a source that lays out the page that is asked for, so that a
/// long report holds where its pages begin rather than the pages. A page is given by value.
class PageStore {
public:
    class Iterator {
    public:
        using value_type = Page;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const PageStore* store, std::size_t at) : store_(store), at_(at) {}
        Page operator*() const { return (*store_)[at_]; }
        Iterator& operator++() { return ++at_, *this; }
        Iterator operator++(int) { return {store_, at_++}; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        const PageStore* store_ = nullptr;
        std::size_t at_ = 0;
    };

    PageStore() = default;
    explicit PageStore(std::shared_ptr<PageSource> source) : source_(std::move(source)) {}

    std::size_t size() const { return source_ ? source_->size() : packed_.size(); }
    bool empty() const { return size() == 0; }
    Page operator[](std::size_t page) const;
    Page back() const { return (*this)[size() - 1]; }
    /// Only for pages kept here, not for those of a source.
    void push_back(const Page& page);
    void replace(std::size_t at, const Page& page);

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    QByteArray packed(const Page& page);

    std::shared_ptr<PageSource> source_; ///< Shared by the copies of the print-out.
    std::vector<QByteArray> packed_;
    std::vector<Font> fonts_; ///< The fonts of the texts, which the packed pages name by place.
};

/// Pages to print, counted from 1; a 0 at either end means all.
struct PageRange {
    int first = 0;
    int last = 0;
};

/// A report that has been laid out. Every output is made from this.
struct Printout {
    QSizeF paper;
    QString printer; ///< The layout's stored printer settings.
    bool isLabels = false;
    PageStore pages;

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
