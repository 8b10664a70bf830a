#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::reports {

/// What a receiving report selects. Ranges include both ends; a blank bill-of-lading number or
/// currency selects all.
struct ReceivingSelection {
    QString fromSupplier, toSupplier;
    QString fromGoods, toGoods;
    Date from, to;
    bool byInvoiceDate = false;
    QString sgateno = {};
    QString curtype = {};
};

/// The receiving lines of a selection, in date order, each receiving's tax on its last row.
Rows receivingLines(const Reader& db, const ReceivingSelection& selection);

PrintScreen receivingLinesScreen();
PrintScreen supplierReceivingsScreen();
PrintScreen goodsReceivingsScreen();
PrintScreen receivingTotalsScreen();

} // namespace tarvo::reports
