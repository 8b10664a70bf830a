/*
 * Sends checked label rows to one of three outputs. Two of them share a label layout and the same
 * steps: read it, refuse too many labels, test the barcodes, and only then print, so a refusal
 * leaves nothing half printed. One gathers the labels directly; the other goes through
 * LabelDocument, which collects values and copies until release. The third writes a fixed-width
 * text file and starts an outside tool on it. All rely on the counts and prices having been
 * checked before.
 */
#include "masterdata/labels/barcode_output.h"

#include "framework/output/report.h"
#include "masterdata/labels/label_run.h"
#include "platform/paper/barcode.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

namespace tarvo::masterdata {
namespace {

using Format = BarcodeSettings::Format;

/// What a blank text sends to the label program: one ideographic space.
constexpr QChar ideographicSpace = u'\u3000';

/// The fields of the label documents, which the label program fills by name.
struct LabelFields : Table {
    using Table::Table;

    // Each name that labelFieldsOf gives must be declared here: printBarcodeLabels uses the result
    // of findField without testing it.
    TextField goodno{this, "goodno", 20};
    TextField gbarcode{this, "gbarcode", 25};
    TextField goodname{this, "goodname", 40};
    TextField listprice{this, "listprice", 14};
    TextField spec{this, "spec", 40};
    TextField size1{this, "size1", 10};
};
const LabelFields labelFields{"glabel"};

// The one place where a price becomes text, so that checkPrices measures exactly what is later
// printed or written.
QString priceText(const BarcodeLabel& label, const Row& row, const BarcodeSettings& settings)
{
    return row[label.listprice].toString(settings.priceDecimals);
}

QString orSpace(const QString& text)
{
    return text.isEmpty() ? QString(ideographicSpace) : text;
}

void print(Workstation& ws, const paper::Layout& layout, const Rows& labels)
{
    printPages(ws, layOut(ws, layout, {"glabel", labels}), {});
}

} // namespace

// The widths come from the settings at the time of making, so a changed setting needs a new label
// table. The goods code and the count keep fixed sizes.
BarcodeLabel::BarcodeLabel(const BarcodeSettings& settings)
    : Table("plabelg2"), goodname{this, "goodname", settings.widths.name},
      gbarcode{this, "gbarcode", settings.widths.barcode}, listprice{this, "listprice", settings.widths.price,
                                                                     settings.priceDecimals},
      spec{this, "spec", settings.widths.spec}, size1{this, "size1", settings.widths.type}
{
}

void checkCounts(const BarcodeLabel& label, const Rows& rows)
{
    for (const Row& row : rows) {
        const Decimal count = row[label.nw];
        // A count of 2.5 differs from its rounded value and is refused. Later steps depend on
        // this: they turn the count into an int and write it as four digits.
        if (count != count.rounded(0) || count < Decimal(0) || count > Decimal(9999))
            throw Refusal("W列印數量須為0至9999的整數,貨品代號:" + row[label.goodno]);
    }
}

void checkPrices(const BarcodeLabel& label, const Rows& rows, const BarcodeSettings& settings)
{
    // With a width of 6 and two decimals, 1234.50 takes 7 characters and is refused. This also
    // keeps the padding in vendorFile from falling below zero.
    for (const Row& row : rows)
        if (widthOf(priceText(label, row, settings)) > settings.widths.price)
            throw Refusal(QString("W標準售價超過輸出長度%1個字元,貨品代號:").arg(settings.widths.price) +
                          row[label.goodno]);
}

/// The width that a barcode's bars may take: they are centred on their box, and may run past its
/// ends as far as the label's edges, as codes that scan have always printed.
double barcodeRoom(const paper::Item& item, const paper::Layout& layout)
{
    // A layout without label sizes counts the width of its body as one label.
    const double label = layout.labels ? layout.labels->size.width() : layout.bodyWidth();
    const double centre = item.at.center().x();
    // The nearer edge limits both halves: on a label 60 wide with the centre at 20, the bars may
    // take 40. A centre outside the label gives 0.
    return std::max(0.0, 2 * std::min(centre, label - centre));
}

void checkBarcodes(const BarcodeLabel& label, const Rows& rows, const paper::Layout& layout)
{
    const int dots = paper::printerDots(layout);
    for (const paper::Band& band : layout.bands)
        for (const paper::Item& item : band.items) {
            // Only barcode items bound to the gbarcode field are tested; other barcodes in the
            // layout are passed over.
            if (item.kind != paper::Item::Barcode || item.content.trimmed() != labelFields.gbarcode.name)
                continue;
            // Rows with a count of 0 print nothing, so their barcodes cannot stop the run.
            for (const Row& row : rows)
                if (row[label.nw].toInt() > 0 &&
                    !paper::barcodeFits(row[label.gbarcode].trimmed(), barcodeRoom(item, layout), dots))
                    throw Refusal("W條碼過長,超出標籤的條碼範圍,無法列印,貨品代號:" + row[label.goodno]);
        }
}

std::vector<std::pair<QString, QString>> labelFieldsOf(const BarcodeLabel& label, const Row& row,
                                                       const BarcodeSettings& settings)
{
    const QString barcode = row[label.gbarcode].trimmed();
    const QString price = priceText(label, row, settings);
    // The small format carries the name but neither goods code, spec nor size; the other carries
    // those three and no name. The set depends only on the format, so all rows of a print fill the
    // same fields.
    if (settings.format == Format::Small)
        return {{"gbarcode", barcode}, {"goodname", row[label.goodname].trimmed()}, {"listprice", price}};
    return {{"goodno", row[label.goodno].trimmed()},
            {"gbarcode", barcode},
            {"listprice", price},
            {"spec", orSpace(row[label.spec].trimmed())},
            {"size1", orSpace(row[label.size1].trimmed())}};
}

QString labelDocument(Workstation& ws, Format format)
{
    return ws.folder().path(format == Format::Small ? "rpt\\glabel.lbl" : "rpt\\glabel2.lbl");
}

LabelDocument::LabelDocument(Workstation& ws, const QString& path)
    : ws_(ws), path_(path), layout_(paper::Layout::read(path)), labels_(labelFields)
{
}

// Gives a reference to assign through, creating an empty value at first use. Unknown names are
// refused before they enter the map, which is why PrintLabel can use findField without a test.
QString& LabelDocument::item(const QString& name)
{
    if (!labelFields.findField(name))
        throw Error("標籤檔" + shownPath(path_) + "沒有此欄位:" + name);
    return values_[name];
}

// Nothing is printed yet: each copy becomes a row of its own with the current values. They stay
// set afterwards, so a field not assigned again carries over to the next label. A count of 0 adds
// nothing.
void LabelDocument::PrintLabel(int copies)
{
    for (int copy = 0; copy < copies; ++copy) {
        Row& label = labels_.add();
        for (const auto& [name, value] : values_)
            label.setValue(*labelFields.findField(name), value);
    }
}

// Has to be called, since no destructor prints what was collected. Clearing the rows afterwards
// keeps a second call from printing them again.
void LabelDocument::release()
{
    if (!labels_.empty())
        print(ws_, layout_, labels_);
    labels_.clear();
}

void printBarcodeLabels(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                        const BarcodeSettings& settings)
{
    const paper::Layout layout = paper::Layout::read(labelDocument(ws, settings.format));
    refuseTooManyLabels(rows, label.nw, [&] { return layout; });
    checkBarcodes(label, rows, layout);
    Rows labels(labelFields);
    // The fields are worked out once for each row and repeated for its count: a count of 3 gives
    // three equal label rows.
    for (const Row& row : rows) {
        const auto fields = labelFieldsOf(label, row, settings);
        for (int copy = 0; copy < row[label.nw].toInt(); ++copy) {
            Row& printed = labels.add();
            for (const auto& [name, value] : fields)
                printed.setValue(*labelFields.findField(name), value);
        }
    }
    // When all counts are 0 there is no page to lay out, and nothing is printed.
    if (!labels.empty())
        print(ws, layout, labels);
}

void printThroughLabelProgram(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                              const BarcodeSettings& settings)
{
    LabelDocument document(ws, labelDocument(ws, settings.format));
    refuseTooManyLabels(rows, label.nw, [&] { return document.layout(); });
    checkBarcodes(label, rows, document.layout());
    for (const Row& row : rows) {
        // Each row assigns the same names, so no value of the row before is left when PrintLabel
        // copies them.
        for (const auto& [name, value] : labelFieldsOf(label, row, settings))
            document.item(name) = value;
        document.PrintLabel(row[label.nw].toInt());
    }
    document.release();
}

QByteArray vendorFile(const BarcodeLabel& label, const Rows& rows, const BarcodeSettings& settings)
{
    const BarcodeSettings::Widths& widths = settings.widths;
    QByteArray file;
    for (const Row& row : rows) {
        const QString price = priceText(label, row, settings);
        // With a price width of 8, 12.50 gets three blanks in front, and a count of 7 becomes
        // 0007. The price is never cut here, so one that is too long would shift the count. A row
        // with a count of 0 still gets its line.
        const QString line = paddedTo(row[label.gbarcode], widths.barcode) +
                             paddedTo(row[label.goodname], widths.name) +
                             QString(widths.price - widthOf(price), u' ') + price +
                             QString("%1").arg(row[label.nw].toInt(), 4, 10, QChar(u'0'));
        file += encode(line) + "\r\n";
    }
    return file;
}

void sendToVendorTool(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                      const BarcodeSettings& settings)
{
    const QString path = QDir(ws.folder().temporaryFolder()).filePath("barcode.txt");
    // The file must be complete before the tool starts, because the tool is given its path. The
    // name is fixed, so each run replaces the file of the one before.
    writeFile(path, vendorFile(label, rows, settings));
    ws.desktop().start("HTCLE", {"GLABEL.INI", QDir::toNativeSeparators(path)}, ws.folder().path());
}

} // namespace tarvo::masterdata
