/*
 * Checks barcode labels from the rows to the paper: the fixed-width vendor file, the limits on
 * counts and prices, the fields that each format fills, and the printed bars. The tests build rows
 * with Labels, hand them to the output functions along with the settings they were built from, and
 * compare bytes, fields or refusals. Printed labels are turned into pictures and read back by a
 * barcode scanner, which needs pdftoppm and zbarimg under /usr/bin.
 */
#include "masterdata/labels/barcode_output.h"

#include "platform/values/files.h"
#include "platform/values/text.h"
#include "support/installation.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using masterdata::BarcodeLabel;
using masterdata::BarcodeSettings;

// Holds constant what the tests do not vary. Prices go out with two decimals, for which the price
// width must leave room.
BarcodeSettings withWidths(BarcodeSettings::Widths widths, BarcodeSettings::Format format = {})
{
    return {.content = BarcodeSettings::Content::BarcodeNumber,
            .service = BarcodeSettings::Service::BarcodeFont,
            .format = format,
            .widths = widths,
            .priceDecimals = 2};
}

// rows is built from label, so label must stay declared before it: members are initialised in the
// order of their declaration.
struct Labels {
    explicit Labels(const BarcodeSettings& settings) : settings(settings), label(settings), rows(label) {}

    // goodno is the barcode with a G in front, so a test can tell which of the two a field or
    // message shows. nw carries the number of labels.
    Labels& add(const QString& barcode, const QString& name, const Decimal& price, const Decimal& count)
    {
        rows.add()
            .set(label.goodno, "G" + barcode)
            .set(label.gbarcode, barcode)
            .set(label.goodname, name)
            .set(label.listprice, price)
            .set(label.nw, count);
        return *this;
    }

    BarcodeSettings settings;
    BarcodeLabel label;
    Rows rows;
};

TEST(BarcodeLabels, VendorFileHasFixedWidthLinesInCodePage950)
{
    Labels labels(withWidths({8, 10, 6, 20, 6}));
    // A line is 8 bytes of barcode, 10 of name, 6 of price and 4 of count, 28 before the line
    // break. Texts are filled up with blanks on the right, the price with blanks on the left, and
    // the count with zeros: 3 becomes 0003.
    labels.add("ABC123", "Pen", 12.5_dec, 3).add("4710002", "A原子筆藍色", 0, 0);
    const QByteArray file = vendorFile(labels.label, labels.rows, labels.settings);

    // A Chinese character is never split: the name's tenth byte becomes a blank.
    EXPECT_EQ(file, "ABC123  Pen        12.500003\r\n"
                    "4710002 " +
                        encode(u"A原子筆藍 ") + "  0.000000\r\n");
    EXPECT_EQ(file.indexOf("\r\n"), 28);
}

TEST(BarcodeLabels, CountsAreWholeFrom0To9999AndPricesMustFit)
{
    Labels labels(withWidths({8, 10, 6, 20, 6}));
    // Both limits are met exactly: 999.99 fills the price width of 6, and 0 and 9999 are the ends
    // of the range for counts.
    labels.add("A", "", 999.99_dec, 0).add("B", "", 0, 9999);
    EXPECT_NO_THROW(masterdata::checkCounts(labels.label, labels.rows));
    EXPECT_NO_THROW(masterdata::checkPrices(labels.label, labels.rows, labels.settings));

    for (const Decimal& count : {Decimal(-1), 2.5_dec, Decimal(10000)}) {
        Labels wrong(labels.settings);
        wrong.add("C", "", 0, count);
        EXPECT_THROW(masterdata::checkCounts(wrong.label, wrong.rows), Refusal)
            << count.toString().toStdString();
    }
    // 1000.00 takes 7 characters. The rows before it have passed, so the message must end with
    // this row's goods number, GD.
    labels.add("D", "", 1000, 1);
    try {
        masterdata::checkPrices(labels.label, labels.rows, labels.settings);
        ADD_FAILURE() << "1000.00 does not fit in 6";
    } catch (const Refusal& refusal) {
        EXPECT_TRUE(refusal.box.text.endsWith("GD")) << refusal.box.text.toStdString();
    }
}

TEST(BarcodeLabels, EachFormatFillsTheFieldsOfItsDocument)
{
    using Fields = std::vector<std::pair<QString, QString>>;
    // The small format carries the name but no goods number; the large one carries the goods
    // number and no name.
    Labels small(withWidths({13, 20, 10, 20, 6}, BarcodeSettings::Format::Small));
    small.add("4710001", "原子筆", 12.5_dec, 1);
    EXPECT_EQ(masterdata::labelFieldsOf(small.label, small.rows[0], small.settings),
              (Fields{{"gbarcode", "4710001"}, {"goodname", "原子筆"}, {"listprice", "12.50"}}));

    // A blank specification or type goes out as one ideographic space, never empty.
    Labels large(withWidths({13, 20, 10, 20, 6}, BarcodeSettings::Format::Large));
    large.add("4710001", "原子筆", 12.5_dec, 1);
    large.rows[0].set(large.label.size1, "XL");
    EXPECT_EQ(masterdata::labelFieldsOf(large.label, large.rows[0], large.settings),
              (Fields{{"goodno", "G4710001"},
                      {"gbarcode", "4710001"},
                      {"listprice", "12.50"},
                      {"spec", QString(QChar(0x3000))},
                      {"size1", "XL"}}));
}

/// The codes that a scanner finds on the printed labels, rendered at `dots` per inch.
QString scanned(const QString& pdf, int dots)
{
    // The resolution is part of the picture names, so pictures from an earlier scan in the same
    // folder are not read again. pdftoppm pads page numbers with zeros, so sorting by name keeps
    // the order of the pages.
    const QString folder = QFileInfo(pdf).path(), prefix = QString("scan%1-").arg(dots);
    outputOf("/usr/bin/pdftoppm", {"-r", QString::number(dots), "-png", pdf, folder + "/" + prefix});
    QStringList images;
    for (const QFileInfo& image : QDir(folder).entryInfoList({prefix + "*.png"}, QDir::Files, QDir::Name))
        images += image.filePath();
    // The scanner reports with 4 that it found nothing on some picture, and still lists what it found.
    constexpr int someUnread = 4;
    QProcess zbarimg;
    zbarimg.start("/usr/bin/zbarimg", QStringList{"-q"} + images);
    // A timeout, a crash or another exit code throws; otherwise a scanner that failed would look
    // like labels without a code.
    if (!zbarimg.waitForFinished(60'000) || zbarimg.exitStatus() != QProcess::NormalExit ||
        (zbarimg.exitCode() != 0 && zbarimg.exitCode() != someUnread))
        throw Error("zbarimg failed: " + QString::fromUtf8(zbarimg.readAllStandardError()));
    return QString::fromUtf8(zbarimg.readAllStandardOutput());
}

TEST(BarcodeLabels, ScannerReadsWhatBothFormatsPrintAtEachPrinterResolution)
{
    // The sample company's goods codes, which its labels carry, and a barcode number. A label printer
    // has 203 dots an inch, office printers 300 or 600.
    const QStringList codes{"MC-CNC-450",  "MC-LTH-200",    "PT-SPD-12K",
                            "PT-BRG-7014", "4713579000014", "ABC-123"};
    for (const auto format : {BarcodeSettings::Format::Small, BarcodeSettings::Format::Large}) {
        // A new installation for each format keeps its printer.pdf and pictures apart from the
        // other's.
        Installation folder;
        Labels labels(withWidths(BarcodeSettings::presets(format), format));
        for (const QString& code : codes)
            labels.add(code, "原子筆", 12.5_dec, code == "ABC-123" ? 2 : 1);
        labels.add("NONE", "", 1, 0);
        masterdata::printBarcodeLabels(folder.ws, labels.label, labels.rows, labels.settings);

        for (const int dots : {203, 300, 600}) {
            const QString found = scanned(folder.filePath("printer.pdf"), dots);
            // The type in front and the line break behind match a whole code, so part of a longer
            // one does not count. ABC-123 was given a count of 2 and must be found twice.
            for (const QString& code : codes)
                EXPECT_EQ(found.count("CODE-128:" + code + "\n"), code == "ABC-123" ? 2 : 1)
                    << dots << " dpi: " << found.toStdString();
            EXPECT_FALSE(found.contains("NONE"));
        }
    }
}

TEST(BarcodeLabels, BarcodeThatCannotBeDrawnInItsBoxIsRefusedBeforeAnyPrints)
{
    // Format one's box is 36 mm wide, centred on a label of 38 mm: the bars may take the label's
    // 303 whole dots at 203 an inch. Letters and hyphens take 11 modules each in Code 128, and the
    // start, check and stop marks 35: 24 characters take 299, 25 take 310.
    const QString longest = "AB-CDEFGHIJ-KLMNOP-QRSTUV";
    // 24 characters are wider than the box, whose 36 mm hold 287 dots, but stay within the label
    // and pass; 22 take 277 and fit the box itself. At 600 dots an inch 25 characters fit too: two
    // dots for each of 310 modules take 620 of the label's 897.
    const struct {
        BarcodeSettings::Format format;
        const char* printer;
        int characters;
        bool fits;
    } cases[] = {
        {BarcodeSettings::Format::Small, "", 25, false},
        {BarcodeSettings::Format::Small, "", 24, true},
        {BarcodeSettings::Format::Small, "", 22, true},
        {BarcodeSettings::Format::Small, "PRINTQUALITY=600", 25, true},
        {BarcodeSettings::Format::Large, "", 25, true}, // 56 mm: 447 dots.
    };
    for (const auto& [format, printer, characters, fits] : cases) {
        Installation folder;
        const QString document = masterdata::labelDocument(folder.ws, format);
        // The printer setting goes into this installation's own label layout, so it does not carry
        // over to the next case.
        if (*printer) {
            QJsonObject layout = QJsonDocument::fromJson(readFile(document)).object();
            layout["printer"] = printer;
            writeFile(document, QJsonDocument(layout).toJson());
        }
        BarcodeSettings::Widths widths = BarcodeSettings::presets(format);
        // The barcode field has to take all 25 characters, so that the drawing and not the field's
        // width sets the limit.
        widths.barcode = 25;
        Labels labels(withWidths(widths, format));
        const QString code = longest.left(characters);
        labels.add("4710001", "原子筆", 1, 1).add(code, "長條碼", 1, 1).add("UNPRINTED", "", 1, 0);
        const QString what = QString("%1 characters at %2").arg(characters).arg(printer).toUtf8();
        if (!fits) {
            // Both ways of printing must refuse with the same text, in which the goods number is
            // cut to 20 characters: the G and 19 of the code.
            for (const auto print : {masterdata::printBarcodeLabels, masterdata::printThroughLabelProgram})
                EXPECT_THAT(
                    [&] { print(folder.ws, labels.label, labels.rows, labels.settings); },
                    testing::ThrowsMessage<Refusal>(testing::StrEq(
                        ("條碼過長,超出標籤的條碼範圍,無法列印,貨品代號:G" + code.left(19)).toStdString())))
                    << what.toStdString();
            // The first row could be drawn, so a file here would mean that printing began before
            // the rows after it were checked.
            EXPECT_FALSE(QFile::exists(folder.filePath("printer.pdf"))) << what.toStdString();
            continue;
        }
        masterdata::printBarcodeLabels(folder.ws, labels.label, labels.rows, labels.settings);
        // Full equality also proves the order of the labels and that the row with a count of 0
        // printed none. At 1,200 dots an inch even a bar of one printer dot, at 203 an inch,
        // covers more than five.
        EXPECT_EQ(scanned(folder.filePath("printer.pdf"), 1200), "CODE-128:4710001\nCODE-128:" + code + "\n")
            << what.toStdString();
    }
}

} // namespace
} // namespace tarvo::test
