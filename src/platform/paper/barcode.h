#pragma once

#include "platform/paper/printout.h"

namespace tarvo::paper {

/// Draws `code` as Code 128 in the middle of `area`, with its quiet zones inside that. Each module is
/// a whole number of the printer's dots, at least one, so that no bar is wider or narrower than its
/// neighbours on the paper. A blank code draws nothing; one that Code 128 cannot hold throws Error.
/// Whether the bars of `code`, one printer's dot a module, fit in `width` millimetres. A blank
/// code fits; one that Code 128 cannot hold throws Error.
bool barcodeFits(const QString& code, double width, int printerDots);

void drawBarcode(Page& page, const QString& code, const QRectF& area, int printerDots);

} // namespace tarvo::paper
