/*
 * Reads layouts from JSON and writes them back. fromJson() takes lengths, font sizes and choices
 * through small readers that throw with the name of the offending key, and hands the short form to
 * addBands(), so that a finished layout holds only bands. toJson() writes those bands and leaves
 * out what the reader assumes anyway. The two sides therefore change together: a key or a default
 * altered in one needs the same in the other.
 */
#include "platform/paper/layout.h"

#include "platform/paper/house_style.h"
#include "platform/values/error.h"
#include "platform/values/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::paper {
namespace {

// In the order of their enumerations.
const QStringList itemKinds{"text", "value", "line", "box", "chart", "barcode"};
// The position of a name is its value in the enumeration, both in reading and in writing, so a new
// kind takes the same position in both.
const QStringList bandKinds{"page", "title", "columns", "group", "detail", "groupTotal", "total", "footer"};
const QStringList alignments{"left", "centre", "right"};

// In millimetres, for every number that lengthOf() reads.
constexpr double longest = 2000;
// In points.
constexpr double largestFont = 200;
constexpr std::size_t mostGroups = 20;

// The message opens with the key at fault, as in margins不正確.
void require(bool holds, const QString& what)
{
    if (!holds)
        throw Error(what + "不正確");
}

// A missing value is no number and fails too, so callers test for an optional key first. 0 passes,
// a negative number does not.
double lengthOf(const QJsonValue& json, const QString& what)
{
    require(json.isDouble() && json.toDouble() >= 0 && json.toDouble() <= longest, what);
    return json.toDouble();
}

template <std::size_t count>
std::array<double, count> lengthsOf(const QJsonValue& json, const QString& what)
{
    // Anything but an array turns into an empty list and so fails the count.
    const QJsonArray list = json.toArray();
    require(list.size() == count, what);
    std::array<double, count> lengths;
    for (std::size_t i = 0; i < count; ++i)
        lengths[i] = lengthOf(list[int(i)], what);
    return lengths;
}

QSizeF sizeOf(const QJsonValue& json, const QString& what)
{
    const auto [width, height] = lengthsOf<2>(json, what);
    return {width, height};
}

int choiceOf(const QJsonValue& json, const QStringList& choices, const QString& what)
{
    // A missing key reads as a blank text, which is in none of the lists, so it is refused like an
    // unknown name.
    require(choices.contains(json.toString()), what);
    return int(choices.indexOf(json.toString()));
}

// Face and size fall back on the usual font, but bold and italic are off when missing, whatever
// the usual font has. A size of 0 must pass here, as it gives an item the layout's size.
Font fontOf(const QJsonObject& json, const Font& usual = {})
{
    const Font font{json["font"].toString(usual.face), json["size"].toDouble(usual.size),
                    json["bold"].toBool(), json["italic"].toBool()};
    require(font.size >= 0 && font.size <= largestFont, "size");
    return font;
}

/// All of an item but its kind, content and place.
Item styleOf(const QJsonObject& json)
{
    Item item{.mask = json["mask"].toString(),
              .when = json["when"].toString(),
              .font = fontOf(json),
              .wraps = json["wrap"].toBool(),
              .hidesZero = json["hideZero"].toBool()};
    // Without the key the alignment stays unset, which lets addColumns() choose one for the cell.
    if (json.contains("align"))
        item.align = Align(choiceOf(json["align"], alignments, "align"));
    return item;
}

Item itemOf(const QJsonObject& json)
{
    // The key itself tells the kind and its value is the content. Should an item have several, the
    // first in the order of itemKinds wins, so text goes before value.
    const auto kind =
        std::ranges::find_if(itemKinds, [&](const QString& name) { return json.contains(name); });
    require(kind != itemKinds.end(), "items");
    Item item = styleOf(json);
    item.kind = Item::Kind(kind - itemKinds.begin());
    item.content = json[*kind].toString();
    item.type = json["type"].toString();
    const auto [x, y, width, height] = lengthsOf<4>(json["at"], "at");
    item.at = {x, y, width, height};
    return item;
}

Band bandOf(const QJsonObject& json, int groups)
{
    Band band{.kind = Band::Kind(choiceOf(json["band"], bandKinds, "band")),
              .height = lengthOf(json["height"], "height"),
              .group = json["group"].toInt(),
              .when = json["when"].toString(),
              .per = json["per"].toString()};
    // The count comes from the layout's groups, which must have been read by now. With two groups,
    // 0 and 1 pass. For other kinds of band the number is not checked.
    if (band.kind == Band::Group || band.kind == Band::GroupTotal)
        require(band.group >= 0 && band.group < groups, "group");
    for (const QJsonValue item : json["items"].toArray())
        band.items.push_back(itemOf(item.toObject()));
    return band;
}

QStringList textsOf(const QJsonValue& json)
{
    // A single text counts as a list of one, and a missing key gives an empty list.
    return json.isString() ? QStringList{json.toString()} : json.toVariant().toStringList();
}

HouseStyle houseStyleOf(const QJsonObject& json)
{
    HouseStyle style{.selection = textsOf(json["selection"]),
                     .total = json["total"].toString(),
                     .per = json["per"].toString(),
                     .footnote = json["footnote"].toString()};
    // A title that is there but blank still brings the page heading with its date and page number;
    // only a missing one leaves it out.
    if (json.contains("title"))
        style.title = json["title"].toString();
    for (const QJsonValue entry : json["columns"].toArray()) {
        const QJsonObject column = entry.toObject();
        Item cell = styleOf(column);
        // Unlike an item of a band, a column needs no key for its kind: without a text it is a
        // Value.
        cell.kind = column.contains("text") ? Item::Text : Item::Value;
        cell.content = column[itemKinds[cell.kind]].toString();
        const double width = lengthOf(column["width"], "width");
        // addBands() divides by the sum of the widths, so 0 is refused here although lengthOf()
        // lets it pass.
        require(width > 0, "width");
        style.columns.push_back({column["heading"].toString(), cell, width, column["sum"].toBool(),
                                 column["once"].toString(), column["per"].toString()});
    }
    // fromJson() reads its groupings from the same entries, so a position here is also the group's
    // level there.
    for (const QJsonValue group : json["groups"].toArray())
        style.groups.push_back(
            {textsOf(group["heading"]), group["total"].toString(), group["per"].toString()});
    return style;
}

QJsonArray listOf(std::initializer_list<double> lengths)
{
    QJsonArray list;
    std::ranges::copy(lengths, std::back_inserter(list));
    return list;
}

/// Leaves out what is blank, false or 0, as the reader assumes it.
QByteArray lineOf(QJsonObject json, const QStringList& kept = {})
{
    // keys() returns a list of its own, so removing entries on the way does not disturb the loop.
    // Keys that the reader insists on must be named in kept.
    for (const QString& key : json.keys())
        if (const QJsonValue value = json[key];
            !kept.contains(key) && (value == "" || value == false || value == 0))
            json.remove(key);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QJsonObject jsonOf(const Font& font)
{
    return {{"font", font.face}, {"size", font.size}, {"bold", font.isBold}, {"italic", font.isItalic}};
}

QByteArray lineOf(const Item& item)
{
    QJsonObject json = jsonOf(item.font);
    json[itemKinds[item.kind]] = item.content;
    json["at"] = listOf({item.at.x(), item.at.y(), item.at.width(), item.at.height()});
    json["mask"] = item.mask;
    json["when"] = item.when;
    json["type"] = item.type;
    // The blank text for an unset alignment is dropped by lineOf(); choiceOf() would refuse it on
    // reading.
    json["align"] = item.align ? alignments[int(*item.align)] : "";
    json["wrap"] = item.wraps;
    json["hideZero"] = item.hidesZero;
    // The key of the kind has to stay even when its content is blank, as it may be for a line or a
    // box, or itemOf() could not tell the kind.
    return lineOf(json, itemKinds);
}

} // namespace

Layout Layout::fromJson(const QByteArray& text)
{
    QJsonParseError failure;
    const QJsonDocument document = QJsonDocument::fromJson(text, &failure);
    if (!document.isObject())
        throw Error(QString("第%1行格式不正確").arg(text.left(failure.offset).count('\n') + 1));
    const QJsonObject json = document.object();

    Layout layout;
    // The default is upright A4, so landscape only swaps its sides, to 297 by 210.
    if (json["paper"] == "A4 landscape")
        layout.paper.transpose();
    else if (json.contains("paper") && json["paper"] != "A4")
        layout.paper = sizeOf(json["paper"], "paper");
    if (json.contains("margins")) {
        const auto [left, top, right, bottom] = lengthsOf<4>(json["margins"], "margins");
        layout.margins = {left, top, right, bottom};
    }
    // Margins that are each within the limit can still use up the page: 110 and 100 leave nothing
    // of 210. This comes before addBands(), which shares out the width.
    require(layout.bodyWidth() >= 5 &&
                layout.paper.height() - layout.margins.top() - layout.margins.bottom() >= 5,
            "margins");
    layout.font = fontOf(json, layout.font);
    // Items with a size of 0 take this one, so it cannot be 0 itself.
    require(layout.font.size >= 1, "size");
    layout.rowsPerPage = json["rowsPerPage"].toInt();
    layout.printer = json["printer"].toString();
    if (const QJsonValue labels = json["labels"]; labels.isObject()) {
        layout.labels = {labels["across"].toInt(1), sizeOf(labels["size"], "labels")};
        if (!labels["gap"].isUndefined())
            layout.labels->gap = sizeOf(labels["gap"], "labels");
        require(layout.labels->across >= 1 && layout.labels->across <= 100 &&
                    layout.labels->size.height() >= 1,
                "labels");
    }
    for (const QJsonValue group : json["groups"].toArray())
        layout.groups.push_back(
            {group["by"].toString(), group["newPage"].toBool(), group["repeat"].toBool()});
    require(layout.groups.size() <= mostGroups, "groups");

    // toArray() would turn another type into an empty list, and the mistake would pass unnoticed.
    for (const char* list : {"bands", "columns", "groups"})
        require(!json.contains(list) || json[list].isArray(), list);
    // Needs the paper and margins from above. These bands go in before the file's own, and the
    // stable sort below keeps that order within each kind, with the rules above their sums.
    addBands(layout, houseStyleOf(json));
    for (const QJsonValue band : json["bands"].toArray())
        layout.bands.push_back(bandOf(band.toObject(), int(layout.groups.size())));
    std::ranges::stable_sort(layout.bands, {}, &Band::kind);
    // Otherwise it would print blank pages without a word.
    if (std::ranges::all_of(layout.bands, [](const Band& band) { return band.items.empty(); }))
        throw Error("缺少報表區段(bands)或欄位(columns)");
    return layout;
}

Layout Layout::read(const QString& path)
{
    // Stands outside the try, so a failure to read the file is not reported as a faulty layout.
    const QByteArray json = readFile(path);
    try {
        return fromJson(json);
    } catch (const Error& failure) {
        throw Error("報表格式檔" + shownPath(path) + "有誤:" + failure.message());
    }
}

// Writes no title, columns or totals, only the bands that they became. On reading back, addBands()
// then finds nothing to add and no band is doubled.
QByteArray Layout::toJson() const
{
    QJsonObject json = jsonOf(font);
    json["paper"] = listOf({paper.width(), paper.height()});
    json["margins"] = listOf({margins.left(), margins.top(), margins.right(), margins.bottom()});
    json["rowsPerPage"] = rowsPerPage;
    json["printer"] = printer;
    if (labels)
        json["labels"] = QJsonObject{{"across", labels->across},
                                     {"size", listOf({labels->size.width(), labels->size.height()})},
                                     {"gap", listOf({labels->gap.width(), labels->gap.height()})}};
    QJsonArray groupings;
    for (const Grouping& group : groups)
        groupings +=
            QJsonObject{{"by", group.by}, {"newPage", group.startsPage}, {"repeat", group.repeatsHeading}};
    json["groups"] = groupings;

    // One line for each item keeps the file readable; Qt's own indenting gives every number a line.
    QByteArrayList bandTexts;
    for (const Band& band : bands) {
        QByteArrayList items;
        for (const Item& item : band.items)
            items += "\n    " + lineOf(item);
        const QJsonObject head{{"band", bandKinds[band.kind]},
                               {"height", band.height},
                               {"group", band.group},
                               {"when", band.when},
                               {"per", band.per}};
        // Cutting off the closing brace lets the items follow in the same object. The height is
        // kept even at 0, because bandOf() requires one.
        bandTexts += "\n  " + lineOf(head, {"height"}).chopped(1) + ",\"items\":[" + items.join(',') + "]}";
    }
    // The paper and margins are arrays and never dropped, so something always stands before the
    // comma.
    return lineOf(json).chopped(1) + ",\n\"bands\":[" + bandTexts.join(',') + "\n]}\n";
}

int printerDots(const Layout& layout)
{
    constexpr int labelPrinterDots = 203;
    // A stored 600 is used as it stands, while 0 or a negative number is no resolution and gives
    // 203.
    const int stored = storedSetting(layout.printer, "PRINTQUALITY");
    return stored > 0 ? stored : labelPrinterDots;
}

} // namespace tarvo::paper
