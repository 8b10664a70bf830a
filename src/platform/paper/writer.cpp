#include "platform/paper/writer.h"

#include "platform/paper/band_setter.h"

#include <numeric>

namespace tarvo::paper {
namespace {

using Block = BandSetter::Block;
using Subject = BandSetter::Subject;

constexpr double nearly = 0.01;

bool mentionsPageTotal(const Band& band)
{
    const auto mentions = [](const QString& text) { return text.contains("nTotpage", Qt::CaseInsensitive); };
    return mentions(band.when) || std::ranges::any_of(band.items, [&](const Item& item) {
               return mentions(item.content) || mentions(item.when);
           });
}

void stamp(Page& page, Page marks, QPointF corner)
{
    for (Text& text : marks.texts) {
        text.box.translate(corner);
        page.texts.push_back(std::move(text));
    }
    for (Shape& shape : marks.shapes) {
        shape.points.translate(corner);
        page.shapes.push_back(std::move(shape));
    }
}

/// Takes the top `room` of a block that is higher than a page; no line of text is cut in two.
Block takeTop(Block& block, double room)
{
    for (const Text& text : block.marks.texts)
        if (text.box.top() > nearly && text.box.top() < room && text.box.bottom() > room + nearly)
            room = text.box.top();
    Block top{.height = room};
    Page rest;
    for (Text& text : block.marks.texts)
        (text.box.top() < room - nearly ? top.marks : rest).texts.push_back(std::move(text));
    for (const Shape& shape : block.marks.shapes) {
        const QRectF bounds = shape.points.boundingRect();
        Shape above = shape, below = shape;
        for (qsizetype i = 0; i < shape.points.size(); ++i) {
            above.points[i].setY(std::min(shape.points[i].y(), room));
            below.points[i].setY(std::max(shape.points[i].y(), room));
        }
        if (bounds.top() < room)
            top.marks.shapes.push_back(above);
        if (bounds.bottom() >= room)
            rest.shapes.push_back(below);
    }
    block = {.height = block.height - room};
    stamp(block.marks, std::move(rest), {0, -room});
    return top;
}

class Writer {
public:
    Writer(const Layout& layout, const Job& job, Script& script)
        : layout_(layout), job_(job), setter_(layout, job, script), order_(job.rows.size())
    {
        std::iota(order_.begin(), order_.end(), 0);
    }

    Printout write()
    {
        pass();
        // The page total in a heading is filled in afterwards; anywhere else it takes a second pass.
        setter_.nTotpage = int(pages_.size());
        if (std::ranges::any_of(layout_.bands,
                                [](const Band& band) { return !isOfPage(band) && mentionsPageTotal(band); }))
            pass();
        Printout printout{layout_.paper, layout_.printer, layout_.labels.has_value()};
        for (const Filled& filled : pages_)
            printout.pages.push_back(completed(filled, int(printout.pages.size()) + 1));
        return printout;
    }

private:
    /// The rows on a page. Its body is in `bodies_`, but the last page's, which is in `body_`.
    struct Filled {
        int firstRow = 0;
        int rowCount = 0;
    };

    static bool isOfPage(const Band& band) { return band.kind == Band::Page || band.kind == Band::Footer; }

    Subject about(int first, int end, int row) const
    {
        return {row, std::span(order_).subspan(first, end - first)};
    }
    Subject aboutAll(int row) const { return about(0, rowCount(), row); }
    int rowCount() const { return job_.rows.count(); }

    auto bandsOf(Band::Kind kind, int group = -1) const
    {
        return layout_.bands | std::views::filter([=](const Band& band) {
                   return band.kind == kind && (group < 0 || band.group == group);
               });
    }

    std::vector<Block> blocksOf(Band::Kind kind, Subject subject, int group = -1)
    {
        std::vector<Block> blocks;
        for (const Band& band : bandsOf(kind, group))
            std::ranges::move(setter_.set(band, subject), std::back_inserter(blocks));
        return blocks;
    }

    static double heightOf(const std::vector<Block>& blocks)
    {
        return std::accumulate(blocks.begin(), blocks.end(), 0.0,
                               [](double sum, const Block& block) { return sum + block.height; });
    }

    double declaredHeight(Band::Kind kind) const
    {
        double height = 0;
        for (const Band& band : bandsOf(kind))
            height += band.height;
        return height;
    }

    void pass()
    {
        pages_.clear();
        bodies_ = {};
        body_ = {};
        openGroups_.clear();
        row_ = 0;
        if (layout_.labels) {
            setLabels(*layout_.labels);
            return packBody();
        }
        isPastTitle_ = false;
        startPage();
        flow(Band::Title, aboutAll(0));
        isPastTitle_ = true;
        flow(Band::Columns, aboutAll(0));
        bodyTop_ = y_;
        setRows(0, rowCount(), 0);
        flow(Band::Total, aboutAll(rowCount() - 1));
        packBody();
    }

    /// Puts the last page's body away with the others, packed.
    void packBody()
    {
        if (!pages_.empty())
            bodies_.push_back(std::exchange(body_, {}));
    }

    void startPage()
    {
        if (pages_.size() >= mostPages)
            throw Error("報表頁數過多");
        packBody();
        pages_.push_back({.firstRow = std::min(row_, std::max(rowCount() - 1, 0))});
        setter_.nPageno = int(pages_.size());
        y_ = layout_.margins.top();
        if (layout_.labels)
            return;
        y_ += heightOf(blocksOf(Band::Page, aboutAll(pages_.back().firstRow)));
        bottom_ = layout_.paper.height() - layout_.margins.bottom() - declaredHeight(Band::Footer);
        if (isPastTitle_)
            for (Block& block : blocksOf(Band::Columns, aboutAll(pages_.back().firstRow)))
                put(std::move(block));
        repeatHeadings();
        bodyTop_ = y_;
        if (bottom_ - y_ < 1)
            throw Error("頁首及頁尾過高,頁面放不下明細");
    }

    void put(Block block)
    {
        stamp(body_, std::move(block.marks), {layout_.margins.left(), y_});
        y_ += block.height;
    }

    /// Bands of one kind stay together, with `following` more room, where a page can hold that.
    void flow(Band::Kind kind, Subject subject, int group = -1, double following = 0)
    {
        std::vector<Block> blocks = blocksOf(kind, subject, group);
        const double needed = heightOf(blocks) + following, emptyPage = bottom_ - bodyTop_;
        if (!blocks.empty() && y_ + needed > bottom_ + nearly && needed <= emptyPage && y_ > bodyTop_) {
            startPage();
            blocks = blocksOf(kind, subject, group);
        }
        for (Block& block : blocks) {
            while (y_ + block.height > bottom_ + nearly) {
                if (y_ == bodyTop_ || (block.height > emptyPage && bottom_ - y_ > 10))
                    put(takeTop(block, bottom_ - y_));
                startPage();
            }
            put(std::move(block));
        }
    }

    void setRows(int first, int end, int level)
    {
        if (level == int(layout_.groups.size())) {
            for (int row = first; row < end; ++row)
                setDetail(row);
            return;
        }
        const Grouping& grouping = layout_.groups[level];
        for (int start = first, stop; start < end; start = stop) {
            const Value key = setter_.evaluate(grouping.by, start);
            for (stop = start + 1; stop < end && setter_.evaluate(grouping.by, stop) == key;)
                ++stop;
            row_ = start;
            if (start > first && grouping.startsPage)
                startPage();
            breakFullPage();
            flow(Band::Group, about(start, stop, start), level, declaredHeight(Band::Detail));
            openGroups_.push_back({start, stop});
            setRows(start, stop, level + 1);
            flow(Band::GroupTotal, about(start, stop, stop - 1), level);
            openGroups_.pop_back();
        }
    }

    /// The headings of the groups that go on from the page before, where their layout asks for it.
    void repeatHeadings()
    {
        for (int level = 0; level < int(openGroups_.size()); ++level)
            if (layout_.groups[level].repeatsHeading) {
                const auto [start, stop] = openGroups_[level];
                for (Block& block : blocksOf(Band::Group, about(start, stop, start), level))
                    put(std::move(block));
            }
    }

    void breakFullPage()
    {
        if (layout_.rowsPerPage > 0 && pages_.back().rowCount >= layout_.rowsPerPage)
            startPage();
    }

    void setDetail(int row)
    {
        reach(row);
        breakFullPage();
        flow(Band::Detail, about(row, row + 1, row));
        if (pages_.back().rowCount++ == 0)
            pages_.back().firstRow = row;
    }

    void reach(int row)
    {
        row_ = row;
        if (job_.progress)
            job_.progress(row, rowCount());
    }

    void setLabels(const Labels& labels)
    {
        const QSizeF pitch = labels.size + labels.gap;
        const int perPage = labelsPerPage(layout_);
        for (int row = 0; row < std::max(rowCount(), 1); ++row) {
            reach(row);
            const int place = row % perPage;
            if (place == 0)
                startPage();
            QPointF corner(layout_.margins.left() + place % labels.across * pitch.width(),
                           y_ + place / labels.across * pitch.height());
            for (Block& block :
                 row < rowCount() ? blocksOf(Band::Detail, about(row, row + 1, row)) : std::vector<Block>{}) {
                stamp(body_, std::move(block.marks), corner);
                corner.ry() += block.height;
            }
        }
    }

    /// The page with its heading and its footer.
    Page completed(const Filled& filled, int number)
    {
        if (layout_.labels)
            return bodies_[number - 1];
        setter_.nPageno = number;
        Page page;
        const auto stack = [&](Band::Kind kind, Subject subject, double y) {
            for (Block& block : blocksOf(kind, subject)) {
                stamp(page, std::move(block.marks), {layout_.margins.left(), y});
                y += block.height;
            }
        };
        const int end = filled.firstRow + filled.rowCount;
        stack(Band::Page, aboutAll(filled.firstRow), layout_.margins.top());
        stamp(page, bodies_[number - 1], {});
        stack(Band::Footer, about(filled.firstRow, end, std::max(end - 1, filled.firstRow)), bottom_);
        return page;
    }

    const Layout& layout_;
    const Job& job_;
    BandSetter setter_;
    std::vector<int> order_;
    std::vector<Filled> pages_;
    PageStore bodies_;
    Page body_;                                   ///< The body of the page being filled.
    std::vector<std::pair<int, int>> openGroups_; ///< The rows of each group being set, outermost first.
    int row_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    double bottom_ = 0;
    bool isPastTitle_ = false;
};

} // namespace

int labelsPerPage(const Layout& layout)
{
    if (!layout.labels)
        return 0;
    const Labels& labels = *layout.labels;
    const double room = layout.paper.height() - layout.margins.top() - layout.margins.bottom();
    return labels.across *
           std::max(1, int((room + labels.gap.height() + nearly) / (labels.size + labels.gap).height()));
}

Printout layOut(const Layout& layout, const Job& job, Script& script)
{
    return Writer(layout, job, script).write();
}

} // namespace tarvo::paper
