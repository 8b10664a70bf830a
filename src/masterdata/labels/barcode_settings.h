#pragma once

#include "common/settings.h"
#include "framework/fields/screen.h"

namespace tarvo::masterdata {

/// How barcode labels are printed, as the barcode settings screen keeps it.
struct BarcodeSettings {
    enum class Content { GoodsCode, BarcodeNumber };
    enum class Service { BarcodeFont, LabelProgram, VendorTool };
    enum class Format { Small, Large }; ///< 38 × 18 mm, and 60 × 30 mm.

    /// Output widths, in code page bytes; the price's counts its point and decimals.
    struct Widths {
        int barcode;
        int name;
        int price;
        int spec;
        int type;

        friend bool operator==(const Widths&, const Widths&) = default;
    };

    Content content;
    Service service;
    Format format;
    Widths widths; ///< A blank or zero width takes that of the format's presets.
    int priceDecimals;

    static BarcodeSettings of(const Settings& settings);

    /// What a choice of format proposes.
    static Widths presets(Format format);
};

/// The barcode settings screen.
Screen barcodeSettingsScreen();

} // namespace tarvo::masterdata
