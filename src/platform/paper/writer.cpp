#include "platform/paper/writer.h"

#include "platform/paper/band_setter.h"

#include <QScopeGuard>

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

/// One band of the report's flow, which runs from the title and the column headings through each
/// group's heading, its rows or inner groups and its total, to the report's total.
struct Step {
    Band::Kind kind = Band::Detail;
    std::int8_t group = -1;  ///< The grouping of a group's heading or total; -1 for every other band.
    bool startsPage = false; ///< A group's heading that begins a page of its own.
    int first = 0, end = 0;  ///< The rows that its sums run over.
    int row = 0;             ///< The row whose fields it shows.
};

/// How far the bands of a step have been put, where a page began among them.
struct Within {
    std::size_t block = 0;
    int setOnPage = 0;        ///< The page whose number the step's bands were filled in with.
    double emptyPage = 0;     ///< The room of an empty page as the step began.
    std::vector<double> cuts; ///< What was taken off the top of the block on the pages before.
};

/// How far the flow has come.
struct Place {
    std::size_t step = 0;
    std::optional<Within> within; ///< None before the step's bands.
};

/// Where a page begins, and which rows it holds: all it takes to lay it out again.
struct Start {
    Place place;
    std::vector<std::pair<int, int>> openGroups; ///< The groups that go on from the page before.
    int firstRow = 0;
    int rowCount = 0;
    double headingHeight = 0; ///< Of the page's `page` bands, as they were filled in as it began.
};

class Writer final : public PageSource {
public:
    Writer(Layout layout, Job job, std::unique_ptr<Script> script)
        : layout_(std::move(layout)), job_(std::move(job)), script_(std::move(script)),
          setter_(layout_, job_, *script_), order_(rowCount())
    {
        std::iota(order_.begin(), order_.end(), 0);
    }

    const Layout& layout() const { return layout_; }

    /// Runs the layout through to count its pages and note where each begins.
    void count()
    {
        run([&] {
            if (!layout_.labels) {
                steps_ = {{.kind = Band::Title, .end = rowCount()},
                          {.kind = Band::Columns, .end = rowCount()}};
                addRows(0, rowCount(), 0);
                steps_.push_back({.kind = Band::Total, .end = rowCount(), .row = rowCount() - 1});
            }
            pass();
            // The page total in a heading is filled in as a page is laid out; anywhere else it
            // takes a second pass.
            setter_.nTotpage = int(starts_.size());
            if (std::ranges::any_of(layout_.bands, [](const Band& band) {
                    return !isOfPage(band) && mentionsPageTotal(band);
                }))
                pass();
            // Each heading and footer once, for what its expressions may refuse.
            for (std::size_t at = 0; at < starts_.size(); ++at)
                completed(at, {});
        });
        isCounting_ = false;
        job_.progress = {};
    }

    std::size_t size() const override { return starts_.size(); }

    Page page(std::size_t at) override
    {
        // A page is asked for again and again while it is in view.
        if (lastLaid_ && lastLaid_->first == at)
            return lastLaid_->second;
        lastLaid_.reset();
        Page laid;
        run([&] { laid = lay(at); });
        lastLaid_.emplace(at, laid);
        return laid;
    }

private:
    static bool isOfPage(const Band& band) { return band.kind == Band::Page || band.kind == Band::Footer; }

    void run(const std::function<void()>& work)
    {
        if (job_.within)
            job_.within(work);
        else
            work();
    }

    Subject about(int first, int end, int row) const
    {
        return {row, std::span(order_).subspan(first, end - first)};
    }
    Subject aboutAll(int row) const { return about(0, rowCount(), row); }
    int rowCount() const { return job_.rows->count(); }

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
    std::vector<Block> blocksOf(const Step& step)
    {
        return blocksOf(step.kind, about(step.first, step.end, step.row), step.group);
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

    /// The steps of the rows from `first` to `end`, grouped from the grouping `level` inwards.
    void addRows(int first, int end, int level)
    {
        if (level == int(layout_.groups.size())) {
            for (int row = first; row < end; ++row)
                steps_.push_back({.kind = Band::Detail, .first = row, .end = row + 1, .row = row});
        } else {
            const Grouping& grouping = layout_.groups[level];
            for (int start = first, stop; start < end; start = stop) {
                const Value key = setter_.evaluate(grouping.by, start);
                for (stop = start + 1; stop < end && setter_.evaluate(grouping.by, stop) == key;)
                    ++stop;
                steps_.push_back({Band::Group, std::int8_t(level), start > first && grouping.startsPage,
                                  start, stop, start});
                addRows(start, stop, level + 1);
                steps_.push_back({Band::GroupTotal, std::int8_t(level), false, start, stop, stop - 1});
            }
        }
    }

    /// Counts the pages from the first.
    void pass()
    {
        starts_.clear();
        openGroups_.clear();
        row_ = 0;
        at_ = {};
        if (layout_.labels)
            return countLabels();
        isPastTitle_ = false;
        startPage();
        for (std::size_t step = 0; step < steps_.size(); ++step)
            take(step);
    }

    /// Lays out the page `at` from where it begins, to where the next begins.
    Page lay(std::size_t at)
    {
        Start& start = starts_.at(at);
        body_ = {};
        setter_.nPageno = int(at) + 1;
        if (layout_.labels) {
            const int perPage = labelsPerPage(layout_);
            y_ = layout_.margins.top();
            for (int row = int(at) * perPage; row < std::min(int(at + 1) * perPage, std::max(rowCount(), 1));
                 ++row)
                setLabel(row);
            return std::move(body_);
        }
        const Step& step = steps_.at(start.place.step);
        openGroups_ = start.openGroups;
        row_ = std::max(step.row, 0);
        isPastTitle_ = step.kind != Band::Title;
        at_ = {start.place.step};
        beginPage(start);
        const auto& within = start.place.within;
        if (flow(step, within ? &*within : nullptr)) {
            after(step);
            for (std::size_t next = start.place.step + 1; next < steps_.size() && take(next);)
                ++next;
        }
        return completed(at, std::move(body_));
    }

    /// Sets a step's bands with what comes before and after them; false where the page being laid out
    /// has ended.
    bool take(std::size_t at)
    {
        const Step& step = steps_[at];
        at_ = {at};
        row_ = std::max(step.row, 0);
        if (step.kind == Band::Columns)
            isPastTitle_ = true;
        if (step.kind == Band::Group && step.startsPage && !startPage())
            return false;
        if (step.kind == Band::Detail && isCounting_ && job_.progress)
            job_.progress(step.row, rowCount());
        if ((step.kind == Band::Group || step.kind == Band::Detail) && !breakFullPage())
            return false;
        if (!flow(step))
            return false;
        after(step);
        return true;
    }

    /// What a step leaves behind once its bands are put: a row counts on the page it ends on.
    void after(const Step& step)
    {
        if (step.kind == Band::Columns) {
            bodyTop_ = y_;
        } else if (step.kind == Band::Group) {
            openGroups_.push_back({step.first, step.end});
        } else if (step.kind == Band::GroupTotal) {
            openGroups_.pop_back();
        } else if (step.kind == Band::Detail) {
            if (isCounting_ && pageRows_ == 0)
                starts_.back().firstRow = step.row;
            ++pageRows_;
            if (isCounting_)
                starts_.back().rowCount = pageRows_;
        }
    }

    /// Begins the next page; false, leaving it, when a single page is being laid out.
    bool startPage()
    {
        if (!isCounting_)
            return false;
        if (starts_.size() >= mostPages)
            throw Error("報表頁數過多");
        starts_.push_back({at_, openGroups_, std::min(row_, std::max(rowCount() - 1, 0))});
        setter_.nPageno = int(starts_.size());
        beginPage(starts_.back());
        return true;
    }

    /// Room for the page's heading, then its column headings and the headings of the groups that go on
    /// from the page before, where their layout asks for it. The heading's height is found as the page
    /// is counted, and kept.
    void beginPage(Start& start)
    {
        pageRows_ = 0;
        y_ = layout_.margins.top();
        if (layout_.labels)
            return;
        const int firstRow = std::min(row_, std::max(rowCount() - 1, 0));
        if (isCounting_)
            start.headingHeight = heightOf(blocksOf(Band::Page, aboutAll(firstRow)));
        y_ += start.headingHeight;
        bottom_ = layout_.paper.height() - layout_.margins.bottom() - declaredHeight(Band::Footer);
        if (isPastTitle_)
            for (Block& block : blocksOf(Band::Columns, aboutAll(firstRow)))
                put(std::move(block));
        for (int level = 0; level < int(openGroups_.size()); ++level)
            if (layout_.groups[level].repeatsHeading) {
                const auto [start, stop] = openGroups_[level];
                for (Block& block : blocksOf(Band::Group, about(start, stop, start), level))
                    put(std::move(block));
            }
        bodyTop_ = y_;
        if (bottom_ - y_ < 1)
            throw Error("頁首及頁尾過高,頁面放不下明細");
    }

    void put(Block block)
    {
        if (!isCounting_)
            stamp(body_, std::move(block.marks), {layout_.margins.left(), y_});
        y_ += block.height;
    }

    /// Puts a step's bands, which stay together, with the room that follows them, where a page can
    /// hold that; from `resumed` on where a page began among them.
    bool flow(const Step& step, const Within* resumed = nullptr)
    {
        Within within;
        std::vector<Block> blocks;
        if (resumed) {
            within = *resumed;
            blocks = blocksOn(step, within.setOnPage);
            for (const double room : within.cuts)
                takeTop(blocks.at(within.block), room);
        } else {
            blocks = blocksOf(step);
            within.setOnPage = setter_.nPageno;
            within.emptyPage = bottom_ - bodyTop_;
            const double needed =
                heightOf(blocks) + (step.kind == Band::Group ? declaredHeight(Band::Detail) : 0);
            if (!blocks.empty() && y_ + needed > bottom_ + nearly && needed <= within.emptyPage &&
                y_ > bodyTop_) {
                ++within.setOnPage;
                if (!startPageWithin(within))
                    return false;
                blocks = blocksOf(step);
            }
        }
        for (; within.block < blocks.size(); ++within.block, within.cuts.clear()) {
            Block& block = blocks[within.block];
            while (y_ + block.height > bottom_ + nearly) {
                if (y_ == bodyTop_ || (block.height > within.emptyPage && bottom_ - y_ > 10)) {
                    within.cuts.push_back(bottom_ - y_);
                    put(takeTop(block, within.cuts.back()));
                }
                if (!startPageWithin(within))
                    return false;
            }
            put(std::move(block));
        }
        return true;
    }

    bool startPageWithin(const Within& within)
    {
        at_.within = within;
        return startPage();
    }

    /// A step's bands as they were filled in on the page `number`.
    std::vector<Block> blocksOn(const Step& step, int number)
    {
        const auto goBack = qScopeGuard([this, former = setter_.nPageno] { setter_.nPageno = former; });
        setter_.nPageno = number;
        return blocksOf(step);
    }

    bool breakFullPage()
    {
        return layout_.rowsPerPage <= 0 || pageRows_ < layout_.rowsPerPage || startPage();
    }

    void countLabels()
    {
        const int perPage = labelsPerPage(layout_);
        for (int row = 0; row < std::max(rowCount(), 1); ++row) {
            row_ = row;
            if (job_.progress)
                job_.progress(row, rowCount());
            if (row % perPage == 0)
                startPage();
            setLabel(row);
        }
    }

    void setLabel(int row)
    {
        if (row >= rowCount())
            return;
        const Labels& labels = *layout_.labels;
        const QSizeF pitch = labels.size + labels.gap;
        const int place = row % labelsPerPage(layout_);
        QPointF corner(layout_.margins.left() + place % labels.across * pitch.width(),
                       y_ + place / labels.across * pitch.height());
        for (Block& block : blocksOf(Band::Detail, about(row, row + 1, row))) {
            if (!isCounting_)
                stamp(body_, std::move(block.marks), corner);
            corner.ry() += block.height;
        }
    }

    /// The page with its heading and its footer.
    Page completed(std::size_t at, Page body)
    {
        if (layout_.labels)
            return body;
        const Start& start = starts_[at];
        setter_.nPageno = int(at) + 1;
        Page page;
        const auto stack = [&](Band::Kind kind, Subject subject, double y) {
            for (Block& block : blocksOf(kind, subject)) {
                stamp(page, std::move(block.marks), {layout_.margins.left(), y});
                y += block.height;
            }
        };
        const int end = start.firstRow + start.rowCount;
        stack(Band::Page, aboutAll(start.firstRow), layout_.margins.top());
        stamp(page, std::move(body), {});
        stack(Band::Footer, about(start.firstRow, end, std::max(end - 1, start.firstRow)), bottom_);
        return page;
    }

    const Layout layout_;
    Job job_;
    const std::unique_ptr<Script> script_;
    BandSetter setter_;
    std::vector<int> order_;
    std::vector<Step> steps_;
    std::vector<Start> starts_;
    bool isCounting_ = true;
    std::optional<std::pair<std::size_t, Page>> lastLaid_;

    // Where the layout is, as it counts the pages or lays one out.
    Place at_;                                    ///< The step being set, and how far.
    Page body_;                                   ///< The body of the page being laid out.
    std::vector<std::pair<int, int>> openGroups_; ///< The rows of each group being set, outermost first.
    int row_ = 0;
    int pageRows_ = 0; ///< The rows on the page so far.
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

Printout layOut(Layout layout, Job job, std::unique_ptr<Script> script)
{
    auto writer = std::make_shared<Writer>(std::move(layout), std::move(job), std::move(script));
    writer->count();
    const Layout& laidOut = writer->layout();
    return {laidOut.paper, laidOut.printer, laidOut.labels.has_value(), PageStore(std::move(writer))};
}

} // namespace tarvo::paper
