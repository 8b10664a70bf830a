#include "masterdata/labels/barcode_output.h"

#include "platform/values/files.h"
#include "platform/values/text.h"
#include "support/installation.h"

#include <QImage>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using masterdata::BarcodeLabel;
using masterdata::BarcodeSettings;

BarcodeSettings withWidths(BarcodeSettings::Widths widths, BarcodeSettings::Format format = {})
{
    return {.content = BarcodeSettings::Content::BarcodeNumber,
            .service = BarcodeSettings::Service::BarcodeFont,
            .format = format,
            .widths = widths,
            .priceDecimals = 2};
}

struct Labels {
    explicit Labels(const BarcodeSettings& settings) : settings(settings), label(settings), rows(label) {}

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
    labels.add("A", "", 999.99_dec, 0).add("B", "", 0, 9999);
    EXPECT_NO_THROW(masterdata::checkCounts(labels.label, labels.rows));
    EXPECT_NO_THROW(masterdata::checkPrices(labels.label, labels.rows, labels.settings));

    for (const Decimal& count : {Decimal(-1), 2.5_dec, Decimal(10000)}) {
        Labels wrong(labels.settings);
        wrong.add("C", "", 0, count);
        EXPECT_THROW(masterdata::checkCounts(wrong.label, wrong.rows), Refusal)
            << count.toString().toStdString();
    }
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

/// The codes that a scanner finds on the printed labels.
QString scanned(const QString& pdf)
{
    const QString pages = QFileInfo(pdf).path() + "/scan";
    outputOf("/usr/bin/pdftoppm", {"-r", "300", "-png", pdf, pages});
    QStringList images;
    for (const QFileInfo& image :
         QDir(QFileInfo(pdf).path()).entryInfoList({"scan*.png"}, QDir::Files, QDir::Name))
        images += image.filePath();
    return outputOf("/usr/bin/zbarimg", QStringList{"-q"} + images);
}

TEST(BarcodeLabels, ScannerReadsWhatBothFormatsPrint)
{
    for (const auto format : {BarcodeSettings::Format::Small, BarcodeSettings::Format::Large}) {
        Installation folder;
        Labels labels(withWidths(BarcodeSettings::presets(format), format));
        labels.add("4710001234567", "原子筆", 12.5_dec, 1).add("ABC-123", "", 45, 2).add("NONE", "", 1, 0);
        masterdata::printBarcodeLabels(folder.ws, labels.label, labels.rows, labels.settings);

        const QString codes = scanned(folder.filePath("printer.pdf"));
        EXPECT_EQ(codes.count("CODE-128:4710001234567"), 1) << codes.toStdString();
        EXPECT_EQ(codes.count("CODE-128:ABC-123"), 2) << codes.toStdString();
        EXPECT_FALSE(codes.contains("NONE"));
    }
}

} // namespace
} // namespace tarvo::test
