/*
 * Turns a band and its subject into blocks of texts and shapes, measured from the band's own
 * corner. set chooses the row and the rows of each block and checks the condition; setOnce then
 * sets the texts, learns how far they grow, and places everything accordingly. Expressions run
 * through scope_, whose current row is shared state, so a helper that visits other rows puts the
 * former one back. The script functions sum and count work on rows_, which set must have filled
 * first.
 */
#include "platform/paper/band_setter.h"

#include "platform/paper/barcode.h"
#include "platform/values/text.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <set>

namespace tarvo::paper {
namespace {

// Slack for comparing heights, so that rounding in doubles neither parts an item from the edge it
// begins on nor makes a text seem to have grown.
constexpr double nearly = 0.01;

QString withThousands(QString number)
{
    // A minus sign moves the limit to 1, so "-123" does not become "-,123". Commas go in from the
    // right, which leaves the positions still to come unchanged: "-1234567.5" gets one at 5, then
    // one at 2, and gives "-1,234,567.5".
    const qsizetype first = number.startsWith(u'-');
    for (qsizetype at = (number.contains(u'.') ? number.indexOf(u'.') : number.size()) - 3; at > first;
         at -= 3)
        number.insert(at, u',');
    return number;
}

} // namespace

BandSetter::BandSetter(const Layout& layout, const Job& job, Script& script)
    : layout_(layout), job_(job), scope_(script, *job.rows)
{
    // A layout's expressions only read: each gives the same for a row however often it is asked.
    scope_.rememberEachRow();
    scope_.define(job.values);
    // These functions hold this, so the setter must stay where it was built: in a copy they would
    // still read the first one's fields.
    scope_.define("nPageno", [this] { return Value{nPageno}; });
    scope_.define("nTotpage", [this] { return Value{nTotpage}; });
    scope_.define("nRecno", [this] { return Value{scope_.position() + 1}; });
    scope_.define("nCount", [this] { return Value{int(rows_.size())}; });
    scope_.define("sum",
                  ScriptFunction{[this](const Arguments& a) { return sum(a[0].text(), a[1].text()); }});
    scope_.define("count", ScriptFunction{[this](const Arguments& a) { return count(a[0].text()); }});
    scope_.define("isFirst",
                  ScriptFunction{[this](const Arguments& a) { return Value{isFirst(a[0].text())}; }});
}

Value BandSetter::evaluate(const QString& expression, int row)
{
    // The guard runs after the result is worked out, and also when the expression throws.
    const auto goBack = qScopeGuard([this, former = scope_.position()] { scope_.goTo(former); });
    scope_.goTo(row);
    return scope_.evaluate(expression);
}

Value BandSetter::sum(const QString& term, const QString& once)
{
    // Each expression is looked up once for all the rows, which may be every row of the report.
    const auto goBack = qScopeGuard([this, former = scope_.position()] { scope_.goTo(former); });
    // This reference is still used after the second call to compiled, which therefore must not
    // disturb expressions it gave out earlier.
    const RowScope::Expression& summed = scope_.compiled(term);
    const RowScope::Expression* key = once.isEmpty() ? nullptr : &scope_.compiled(once);
    Decimal total;
    std::set<Value> counted;
    for (const int row : rows_) {
        scope_.goTo(row);
        // With a key, a row adds its term only when its key is new: keys A, A, B with amounts 10,
        // 10, 5 give 15.
        if (!key || counted.insert((*key)()).second)
            total += summed().as<Decimal>();
    }
    return total;
}

Value BandSetter::count(const QString& distinct)
{
    if (distinct.isEmpty())
        return int(rows_.size());
    const auto goBack = qScopeGuard([this, former = scope_.position()] { scope_.goTo(former); });
    const RowScope::Expression& key = scope_.compiled(distinct);
    std::vector<Value> values;
    values.reserve(rows_.size());
    for (const int row : rows_) {
        scope_.goTo(row);
        values.push_back(key());
    }
    // unique needs equal values side by side, hence the sort. B, A, B becomes A, B, B, and the
    // distance to the start of the leftovers is 2.
    std::ranges::sort(values);
    return int(std::ranges::distance(values.begin(), std::ranges::unique(values).begin()));
}

bool BandSetter::isFirst(const QString& key)
{
    const int row = scope_.position();
    // Row 0 has nothing before it. The comparison is with the neighbouring row only, so in A, B, A
    // the second A counts as first again.
    return row == 0 || evaluate(key, row) != evaluate(key, row - 1);
}

std::vector<BandSetter::Block> BandSetter::set(const Band& band, Subject subject)
{
    std::map<Value, std::vector<int>> parts;
    // Keys are turned into text, and the map puts the blocks in the order of those texts, not in
    // that of the rows.
    if (!band.per.isEmpty())
        for (const int row : subject.rows)
            parts[evaluate(band.per, row).toString()].push_back(row);

    std::vector<Block> blocks;
    // The row and rows_ must be in place before the condition is tested, since it may use fields
    // and sums. rows_ is only a view, so the vectors behind it must live while the band is being
    // set.
    const auto setFor = [&](Subject part) {
        scope_.goTo(part.row);
        rows_ = part.rows;
        if (holds(band.when))
            blocks.push_back(setOnce(band));
    };
    // Without a per, or without rows to divide, the band is set once for the subject as given.
    if (parts.empty())
        setFor(subject);
    // The fields of a part's block come from the last of its rows.
    for (const auto& [value, rows] : parts)
        setFor({rows.back(), rows});
    return blocks;
}

BandSetter::Block BandSetter::setOnce(const Band& band)
{
    // A text that grows pushes down all that begins below its box, and stretches what spans its end.
    std::vector<Page> pieces(band.items.size());
    // Keyed by the bottom of the box, with the largest growth there: two texts side by side that
    // grow by 4 and 9 push what is below down by 9, not 13.
    std::map<double, double> growthAt;
    std::vector<bool> isPrinted;
    for (std::size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        isPrinted.push_back(holds(item.when));
        if (isPrinted[i] && (item.kind == Item::Text || item.kind == Item::Value))
            if (const double growth = setText(item, pieces[i]); growth > 0)
                growthAt[item.at.bottom()] = std::max(growthAt[item.at.bottom()], growth);
    }
    // Adds up the growths whose boxes end at or above y. With 5 at bottom 10 and 3 at bottom 20, a
    // y of 8 stays, 10 becomes 15 and 25 becomes 33.
    const auto moved = [&](double y) {
        double shift = 0;
        for (const auto& [bottom, growth] : growthAt)
            shift += y >= bottom - nearly ? growth : 0;
        return y + shift;
    };

    // The second height covers a text whose box ends below the band: with a band of 10 and a box
    // ending at 12 that grows by 5, the block is 17 high.
    Block block{.height =
                    std::max(moved(band.height), growthAt.empty() ? 0 : moved(growthAt.rbegin()->first))};
    for (std::size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        const QRectF at(QPointF(item.at.left(), moved(item.at.top())),
                        QPointF(item.at.right(), moved(item.at.bottom())));
        // Texts were set at the item's original place and already have their full height, so they
        // are shifted by the movement of its top alone.
        for (Text& text : pieces[i].texts) {
            text.box.translate(0, at.top() - item.at.top());
            block.marks.texts.push_back(std::move(text));
        }
        if (!isPrinted[i])
            continue;
        // A line runs from the top left corner to the bottom right one, so a box without height
        // gives a level line.
        if (item.kind == Item::Line)
            block.marks.shapes.push_back({QPolygonF({at.topLeft(), at.bottomRight()})});
        else if (item.kind == Item::Box)
            block.marks.shapes.push_back({QPolygonF(at)});
        else if (item.kind == Item::Barcode)
            drawBarcode(block.marks, scope_.evaluate(item.content).toString(), at, printerDots(layout_));
        else if (item.kind == Item::Chart)
            drawChart(block.marks, chartOf(chartKind(item.type), chartData(item.content)), at);
    }
    return block;
}

// A chart item that says nothing draws the chart template of its row, as older layouts expect.

QString BandSetter::chartData(const QString& expression)
{
    return scope_.evaluate(expression.isEmpty() ? olegraph.name : expression).toString();
}

Chart::Kind BandSetter::chartKind(const QString& expression)
{
    const Value kind = scope_.evaluate(expression.isEmpty() ? graphno.name : expression);
    const int number = kind.is<Decimal>() ? kind.as<Decimal>().toInt() : kind.toString().toInt();
    // Text that is not a number reads as 0. The clamp takes any number outside the range to the
    // nearer end before the cast.
    return Chart::Kind(std::clamp(number, int(Chart::Area), int(Chart::Segment)));
}

QString BandSetter::formatted(const Value& value, const QString& mask, const QString& expression) const
{
    constexpr int mostDecimals = 18;
    if (!value.is<Decimal>())
        return value.toString(job_.dates);
    const Decimal number = value.as<Decimal>();
    if (mask.isEmpty()) {
        // Without a mask, an expression that is just a column's name takes that column's decimals;
        // a calculated number is written as it is.
        const Field* column = scope_.columnNamed(expression);
        return column ? number.toString(column->decimals) : number.toString();
    }
    if (job_.decimals.contains(mask))
        return withThousands(number.toString(job_.decimals[mask]));
    // Only the length after the point counts: "999,999.99" asks for two decimals, "999,999" for
    // none. A comma anywhere in the mask asks for thousands.
    const QString digits = number.toString(std::min(int(mask.section(u'.', 1).size()), mostDecimals));
    return mask.contains(u',') ? withThousands(digits) : digits;
}

const BandSetter::Template& BandSetter::templateOf(const QString& words)
{
    if (const auto known = templates_.find(words); known != templates_.end())
        return known->second;
    // A mask follows a single bar, as in "{price|999.99}". The lookbehind keeps the second bar of
    // "||" from starting one, so "{a||b}" is a whole expression.
    static const QRegularExpression placeholder(R"(\{(.+?)(?:(?<!\|)\|([a-z]+|[0-9,.]+))?\})");
    Template parts;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(words)) {
        parts.placeholders.push_back(
            {words.mid(done, match.capturedStart() - done), match.captured(1), match.captured(2)});
        done = match.capturedEnd();
    }
    parts.after = words.mid(done);
    // An unordered_map keeps its elements in place as it grows, so references given out earlier
    // stay valid.
    return templates_.emplace(words, std::move(parts)).first->second;
}

QString BandSetter::filledIn(const QString& words)
{
    const Template& parts = templateOf(words);
    QString result;
    for (const auto& [before, expression, mask] : parts.placeholders)
        result += before + formatted(scope_.evaluate(expression), mask, expression);
    return result + parts.after;
}

double BandSetter::setText(const Item& item, Page& marks)
{
    if (item.content.isEmpty())
        return 0;
    // A Value item keeps the type of its result, which decides alignment and wrapping below; a
    // Text item is a string once its placeholders are filled.
    const Value value =
        item.kind == Item::Value ? scope_.evaluate(item.content) : Value{filledIn(item.content)};
    const QString words = formatted(value, item.mask, item.content);
    if (isBlank(words) || (item.hidesZero && value.isEmpty()))
        return 0;

    const bool isNumber = value.is<Decimal>();
    Text text{item.at, words, item.font, item.align.value_or(isNumber ? Align::Right : Align::Left),
              isNumber};
    if (text.font.face.isEmpty())
        text.font.face = layout_.font.face;
    if (text.font.size == 0)
        text.font.size = layout_.font.size;

    // Text that may not wrap, and any value that is not a string, stays on one line fitted to the
    // width, and so reports no growth.
    if (!item.wraps || !value.is<QString>()) {
        text.words.replace(u'\r', u' ').replace(u'\n', u' ');
        text.font = typesetter_.fitted(text.words, text.font, item.at.width());
        marks.texts.push_back(std::move(text));
        return 0;
    }
    // The first line stands where a single line would, unless the box is meant for several.
    const double pitch = Typesetter::lineHeight(text.font);
    // With a pitch of 4, a box 6 high holds one line and gets an inset of 1 above and below; a box
    // of 8 or more starts at its top.
    const double inset = item.at.height() < 2 * pitch ? std::max(item.at.height() - pitch, 0.0) / 2 : 0;
    QStringList lines = typesetter_.wrap(words, text.font, item.at.width());
    // Blank lines at the end would otherwise count as growth and push the items below down.
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    text.box = {item.at.left(), item.at.top() + inset, item.at.width(), pitch};
    for (const QString& line : lines) {
        text.words = line;
        if (!line.isEmpty())
            marks.texts.push_back(text);
        // An empty line in the middle prints nothing but still takes up its height.
        text.box.translate(0, pitch);
    }
    // Three lines of pitch 4 in a box 6 high with an inset of 1 give 12 + 2 - 6 = 8. A single line
    // never counts as growth.
    const double growth = lines.size() * pitch + 2 * inset - item.at.height();
    return lines.size() > 1 && growth > nearly ? growth : 0;
}

} // namespace tarvo::paper
