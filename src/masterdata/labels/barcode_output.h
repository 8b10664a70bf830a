#pragma once

#include "common/workstation.h"
#include "masterdata/labels/barcode_settings.h"
#include "platform/paper/layout.h"

/// The outputs of barcode labels: through our label writer, through the layer that takes the
/// label program's calls, and as the file that the label printer vendor's tool reads.
namespace tarvo::masterdata {

/// The label table of one print; its widths are those of the settings.
struct BarcodeLabel : Table {
    explicit BarcodeLabel(const BarcodeSettings& settings);

    TextField goodno{this, "goodno", 20};
    TextField goodname;
    TextField gbarcode;
    NumberField listprice;
    NumberField nw{this, "nw", 14, 4}; ///< How many labels; whole, from 0 to 9999, once checked.
    TextField spec;
    TextField size1;
};

/// Refuses, naming the goods, a count that is no whole number from 0 to 9999.
void checkCounts(const BarcodeLabel& label, const Rows& rows);

/// Refuses, naming the goods, a price that does not fit its width with its decimals.
void checkPrices(const BarcodeLabel& label, const Rows& rows, const BarcodeSettings& settings);

/// Refuses, naming the goods, a barcode of a row to be printed whose bars cannot be drawn with whole
/// dots inside the layout's barcode box at its printer's dots: they would run past it, unread.
void checkBarcodes(const BarcodeLabel& label, const Rows& rows, const paper::Layout& layout);

/// Takes the calls that the label program takes, and prints the labels asked for through our own
/// label writer when it is released. Its document is one of our label layouts.
class LabelDocument {
public:
    LabelDocument(Workstation& ws, const QString& path);

    /// The value of the label field of that name.
    QString& item(const QString& name);

    /// As many labels as `copies` of the values that the fields hold now.
    void PrintLabel(int copies);

    /// Prints what was asked for.
    void release();

    const paper::Layout& layout() const { return layout_; }

private:
    Workstation& ws_;
    QString path_;
    paper::Layout layout_;
    Rows labels_;
    std::map<QString, QString> values_;
};

/// The label fields of each row as the label program's documents have them, in that manner.
std::vector<std::pair<QString, QString>> labelFieldsOf(const BarcodeLabel& label, const Row& row,
                                                       const BarcodeSettings& settings);

/// The document of the format: "rpt\glabel.lbl" or "rpt\glabel2.lbl".
QString labelDocument(Workstation& ws, BarcodeSettings::Format format);

/// Prints the labels through the label writer: the service of the barcode font.
void printBarcodeLabels(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                        const BarcodeSettings& settings);

/// The same through the layer of the label program.
void printThroughLabelProgram(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                              const BarcodeSettings& settings);

/// The vendor's fixed-width text in code page 950: per row the barcode, the name, the price
/// standing right and the count as four digits, each at its width, and CR LF.
QByteArray vendorFile(const BarcodeLabel& label, const Rows& rows, const BarcodeSettings& settings);

/// Replaces barcode.txt in the temporary folder whole and starts the vendor's tool on it.
void sendToVendorTool(Workstation& ws, const BarcodeLabel& label, const Rows& rows,
                      const BarcodeSettings& settings);

} // namespace tarvo::masterdata
