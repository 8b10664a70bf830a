/*
 * Expands the short form of a layout into ordinary bands with coordinates. The Builder first
 * divides the body's width among the columns; headings, detail cells and sums then take their
 * places from that one list, so they line up. build() appends the bands of a kind in the order in
 * which they are to print, and a later sort must keep that order. The paper and margins must be
 * set beforehand, because the width is read once at the start. A part that the style leaves out
 * adds no bands.
 */
#include "platform/paper/house_style.h"

#include <cmath>

namespace tarvo::paper {
namespace {

constexpr double lineHeight = 5;
constexpr double padding = 0.8;

// Keeps coordinates short: 29.43 becomes 29.4.
double toTenths(double length)
{
    return std::round(length * 10) / 10;
}

// Quotes a text for use inside an expression: it's becomes 'it\'s'. Backslashes are doubled first,
// or else those put before the quotes would be doubled too.
QString literal(QString expression)
{
    return u'\'' + expression.replace("\\", "\\\\").replace("'", "\\'") + u'\'';
}

// Holds references to the layout and the style, so it must not outlive the call of addBands() that
// creates it.
class Builder {
public:
    Builder(Layout& layout, const HouseStyle& style)
        : layout_(layout), style_(style), width_(toTenths(layout.bodyWidth()))
    {
        // With a body of 186 mm and widths of 1, 2 and 3, the columns take 31, 62 and 93. Their
        // cells start at 0.8, 31.8 and 93.8, with the padding left free on both sides. The widths
        // must not add up to 0.
        double shares = 0, left = 0;
        for (const auto& column : style.columns)
            shares += column.width;
        for (const auto& column : style.columns) {
            const double width = width_ * column.width / shares;
            places_.emplace_back(toTenths(left + padding), 0, toTenths(std::max(width - 2 * padding, 1.0)),
                                 lineHeight);
            // The running edge is not rounded, so rounding errors do not pile up across the page.
            left += width;
        }
    }

    void build()
    {
        if (style_.title)
            addHeading();
        if (!style_.columns.empty())
            addColumns();
        for (int level = 0; level < int(style_.groups.size()); ++level)
            addGroup(style_.groups[level], level);
        if (!style_.total.isEmpty()) {
            // The double line is a band of its own, added first so that it stands above the sums.
            add({.kind = Band::Total, .height = 1.2, .items = {rule(0.2), rule(0.7)}});
            add(totals(Band::Total, style_.total, style_.per));
            for (Band& split : splitTotals(Band::Total))
                add(std::move(split));
        }
        if (!style_.footnote.isEmpty())
            add({.kind = Band::Footer, .height = lineHeight + 1, .items = {across(style_.footnote, 1)}});
    }

private:
    void add(Band band) { layout_.bands.push_back(std::move(band)); }
    // An item of this kind runs from corner to corner, so a height of 0 makes it level.
    Item rule(double y) const { return {.kind = Item::Line, .at = {0, y, width_, 0}}; }

    Item across(const QString& words, double y, double height = lineHeight, Font font = {},
                Align align = Align::Left) const
    {
        return {.at = {padding, y, toTenths(width_ - 2 * padding), height},
                .content = words,
                .font = font,
                .align = align};
    }

    void addHeading()
    {
        add({.kind = Band::Page,
             .height = 8,
             .items = {across("{_xtitle}", 0, 8, {kaiFace, 18, true}, Align::Centre)}});
        add({.kind = Band::Page,
             .height = 4.5,
             .items = {across("{_xaddress}     TEL:{_xtel}     FAX:{_xfax}", 0, 4.5, {kaiFace, 9},
                              Align::Centre)},
             .when = "_xaddress"});

        Band band{.kind = Band::Page,
                  .height = 9,
                  .items = {across(*style_.title, 1, 7, {kaiFace, 14, true}, Align::Centre)}};
        constexpr double stampWidth = 38;
        const int lines = std::max(int(style_.selection.size()), 2);
        // There is room for at least two lines, and fewer are pushed to the bottom of it: a single
        // one starts at 9 + 4.5 = 13.5 and ends at 18. With none, y is 18 at once.
        double y = band.height + (lines - style_.selection.size()) * 4.5;
        for (const QString& words : style_.selection) {
            band.items.push_back(
                {.at = {padding, y, std::max(width_ - stampWidth - 2, 1.0), 4.5}, .content = words});
            y += 4.5;
        }
        const double stampLeft = std::max(width_ - stampWidth, 0.0);
        // Here y is the bottom of the last line, so the date and the page number stand beside the
        // last two: with three lines, at 13.5 and 18 of 22.5.
        band.items.push_back({.at = {stampLeft, y - 9, stampWidth - padding, 4.5},
                              .content = "列印日期:{_xtoday}",
                              .align = Align::Right});
        band.items.push_back({.at = {stampLeft, y - 4.5, stampWidth - padding, 4.5},
                              .content = "頁次:{nPageno}/{nTotpage}",
                              .align = Align::Right});
        band.height = y + 0.5;
        add(band);
    }

    void addColumns()
    {
        Band headings{
            .kind = Band::Columns, .height = lineHeight + 2, .items = {rule(0), rule(lineHeight + 1.4)}};
        Band detail{.kind = Band::Detail, .height = lineHeight};
        for (std::size_t i = 0; i < places_.size(); ++i) {
            const auto& column = style_.columns[i];
            // A copy, so the changes below do not reach the style.
            Item cell = column.cell;
            cell.at = places_[i];
            cell.wraps = true;
            // A column with a sum or a mask counts as figures and stands right. Its heading takes
            // over whatever is chosen here.
            if (!cell.align)
                cell.align = column.isSummed || !cell.mask.isEmpty() ? Align::Right : Align::Left;
            // Uses the same expression that sumOf() passes to sum(), so that what is shown and
            // what is added up go together. A condition of the cell's own comes first.
            if (!column.once.isEmpty() && cell.when.isEmpty())
                cell.when = "isFirst(" + literal(column.once) + ")";
            detail.items.push_back(cell);
            headings.items.push_back({.at = places_[i].translated(0, 0.7),
                                      .content = column.heading,
                                      .font = {.isBold = true},
                                      .align = cell.align});
        }
        add(headings);
        add(detail);
    }

    void addGroup(const HouseStyle::Group& group, int level)
    {
        for (const QString& words : group.heading) {
            // Compares addresses and not words, so a later line with the same text is not taken
            // for the first.
            const bool isFirst = &words == &group.heading.front();
            Item heading = across(words, isFirst ? 0.8 : 0, lineHeight, {.isBold = isFirst});
            heading.wraps = true;
            add({.kind = Band::Group, .height = heading.at.bottom(), .items = {heading}, .group = level});
        }
        if (group.total.isEmpty())
            return;
        add({.kind = Band::GroupTotal, .height = 0.4, .items = {rule(0.2)}, .group = level});
        Band sums = totals(Band::GroupTotal, group.total, group.per);
        // totals() and splitTotals() know no level and leave the group at 0, so it is set on what
        // they return.
        sums.group = level;
        add(sums);
        for (Band& split : splitTotals(Band::GroupTotal)) {
            split.group = level;
            add(std::move(split));
        }
        // An empty band, for the space below the sums.
        add({.kind = Band::GroupTotal, .height = 1.5, .group = level});
    }

    /// The caption takes the room before the first summed column that is not split.
    Band totals(Band::Kind kind, const QString& caption, const QString& per) const
    {
        Band band{.kind = kind,
                  .height = lineHeight,
                  .items = {across(caption, 0, lineHeight, fontOf(kind))},
                  .per = per};
        for (std::size_t i = 0; i < places_.size(); ++i) {
            if (!style_.columns[i].isSummed || !style_.columns[i].per.isEmpty())
                continue;
            // Only the caption is there yet, so this is the first sum. If its cell starts at 93.8,
            // the caption becomes 92.2 wide and ends at 93, one padding before it. Without such a
            // sum the caption keeps the whole width.
            if (band.items.size() == 1)
                band.items[0].at.setWidth(toTenths(std::max(places_[i].left() - 2 * padding, 1.0)));
            band.items.push_back(sumOf(kind, i));
        }
        return band;
    }

    /// A band for each expression that splits sums, printed once for each of its values: the value
    /// stands in the column that shows it, or else just before the first of the sums.
    std::vector<Band> splitTotals(Band::Kind kind) const
    {
        std::vector<Band> bands;
        for (std::size_t i = 0; i < places_.size(); ++i) {
            const auto& column = style_.columns[i];
            if (!column.isSummed || column.per.isEmpty())
                continue;
            // Columns that are split by the same expression share one band.
            auto band = std::ranges::find(bands, column.per, &Band::per);
            if (band == bands.end()) {
                bands.push_back({.kind = kind, .height = lineHeight, .per = column.per});
                // push_back() may move the bands in memory, so the iterator is taken anew.
                band = bands.end() - 1;
                const auto showing = std::ranges::find_if(
                    style_.columns, [&](const auto& other) { return other.cell.content == column.per; });
                Item value{.at = places_[i],
                           .content = "{" + column.per + "}",
                           .font = fontOf(kind),
                           .align = Align::Right};
                if (showing != style_.columns.end()) {
                    value.at = places_[showing - style_.columns.begin()];
                    value.align = showing->cell.align;
                } else {
                    // For a sum at 93.8 the value gets the room from 0.8 to 92.2. Beside a sum far
                    // to the left it still keeps 1 mm.
                    value.at.setLeft(padding);
                    value.at.setRight(std::max(places_[i].left() - 2 * padding, padding + 1));
                }
                band->items.push_back(value);
            }
            band->items.push_back(sumOf(kind, i));
        }
        return bands;
    }

    static Font fontOf(Band::Kind kind) { return {.isBold = kind == Band::Total}; }

    /// The sum of the column's figures over the band's rows, in its place.
    Item sumOf(Band::Kind kind, std::size_t i) const
    {
        // sum() gets its expressions as quoted texts: a content of amount with a once of number
        // gives sum('amount', 'number').
        const auto& column = style_.columns[i];
        const QString arguments =
            literal(column.cell.content) + (column.once.isEmpty() ? "" : ", " + literal(column.once));
        return {.kind = Item::Value,
                .at = places_[i],
                .content = "sum(" + arguments + ")",
                .mask = column.cell.mask,
                .font = fontOf(kind)};
    }

    Layout& layout_;
    const HouseStyle& style_;
    double width_;
    std::vector<QRectF> places_; ///< Of each column's cell.
};

} // namespace

void addBands(Layout& layout, const HouseStyle& style)
{
    Builder(layout, style).build();
}

} // namespace tarvo::paper
